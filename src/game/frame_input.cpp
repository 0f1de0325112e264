#include "game/frame_input.h"

#include <ctime>

#include "audio/music.h"
#include "game/gamepad.h"
#include "game/present.h"

unsigned FrameInput::seed() {
    return static_cast<unsigned>(time(nullptr));
}
Uint32 FrameInput::getTicks() {
    return SDL_GetTicks();
}
void FrameInput::pumpEvents() {
    SDL_PumpEvents();
    pumpGamepad();
}
// The pad's events come after SDL's, as keys and mouse events; the pointer of
// a scaled window is mapped back onto the picture.
int FrameInput::pollEvent(SDL_Event* event) {
    if (!SDL_PollEvent(event)) return nextPadEvent(event);
    mapPointerToPicture(event);
    notePadPointer(*event);
    // SDL_PollEvent pumps too: the keys as they are now.
    padKeyState(SDL_GetKeyState(nullptr));
    return 1;
}
Uint8* FrameInput::getKeyState() {
    return padKeyState(SDL_GetKeyState(nullptr));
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
