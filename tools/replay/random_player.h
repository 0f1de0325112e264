// A scripted player for making recordings without a human: it picks a ship
// and a map on the title screen, then plays with random keys and clicks for a
// number of frames, leaves the level with Escape and quits on the title
// screen. Everything it does follows from its seed.
#pragma once

#include <random>

#include "core/frame_input.h"

class RandomPlayer : public FrameInput {
public:
    RandomPlayer(unsigned seed, int shipChoice, int mapChoice, int frames);
    unsigned seed() override { return seedValue; }
    Uint32 getTicks() override;
    void pumpEvents() override;
    int pollEvent(SDL_Event* event) override;
    Uint8* getKeyState() override { return keys; }
    int playingMusic() override;

private:
    void titleFrame();
    void levelFrame();
    void queueKey(SDLKey key);
    void queueButton(int button, int x, int y);
    unsigned seedValue;
    int shipChoice;
    int mapChoice;
    int framesLeft;
    std::mt19937 rng;
    Uint32 ticks = 1000;
    Uint32 frameMs = 16;
    int titleStep = 0;
    bool leaving = false;
    Uint32 musicStart = 0;
    bool musicStarted = false;
    bool wasBossLevel = false;
    Uint8 keys[SDLK_LAST] = {};
    SDL_Event queue[8];
    int queued = 0;
    int handedOut = 0;
};
