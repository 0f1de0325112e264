#include "game/frame_input.h"

#include <ctime>

#include "audio/music.h"

unsigned FrameInput::seed() {
    return static_cast<unsigned>(time(nullptr));
}
Uint32 FrameInput::getTicks() {
    return SDL_GetTicks();
}
void FrameInput::pumpEvents() {
    SDL_PumpEvents();
}
int FrameInput::pollEvent(SDL_Event* event) {
    return SDL_PollEvent(event);
}
Uint8* FrameInput::getKeyState() {
    return SDL_GetKeyState(nullptr);
}
int FrameInput::playingMusic() {
    return musicPlaying();
}
Uint32 FrameInput::pacingTicks() {
    return SDL_GetTicks();
}
void FrameInput::delay(Uint32 ms) {
    SDL_Delay(ms);
}

static FrameInput defaultInput;
static FrameInput* currentInput = &defaultInput;

FrameInput& frameInput() {
    return *currentInput;
}

void setFrameInput(FrameInput* input) {
    currentInput = input ? input : &defaultInput;
}
