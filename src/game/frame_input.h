// The one seam through which time, input and the random seed enter the game.
// The default reads SDL, the clock and the mixer; tests and the replay tools
// install their own source to drive the real game code frame by frame.
#pragma once

#include <SDL/SDL.h>

class FrameInput {
public:
    virtual ~FrameInput() {}
    // Seed of the game's random source, taken once at start-up.
    virtual unsigned seed();
    virtual Uint32 getTicks();
    virtual void pumpEvents();
    virtual int pollEvent(SDL_Event* event);
    // One byte per SDL key code, non-zero while the key is held.
    virtual Uint8* getKeyState();
    // Whether a music track is still playing: the mixer's audio thread decides
    // when a track ends, in real time, and the next track's random choice
    // depends on it.
    virtual int playingMusic();
    // The clock and the sleep that frame pacing uses. They only decide how
    // long the game waits between frames; the world's time comes from
    // getTicks alone, so a recording holds neither of them.
    virtual Uint32 pacingTicks();
    virtual void delay(Uint32 ms);
};

FrameInput& frameInput();
// Installs a source (null restores the default). The caller keeps ownership.
void setFrameInput(FrameInput* input);
