// A FrameInput that picks a ship and a map on the title screen, then plays
// every level frame as its Policy says, through keys and mouse events only.
// Frames last 20 to 33 ms of game time, drawn from the seed, like a machine
// with an uneven frame rate.
#pragma once

#include <memory>
#include <random>

#include "game/frame_input.h"
#include "playtest/policy.h"
#include "playtest/view.h"

class PolicyPlayer : public FrameInput {
public:
    PolicyPlayer(unsigned seed, int shipChoice, int mapChoice, std::unique_ptr<Policy> policy);
    unsigned seed() override { return seedValue; }
    Uint32 getTicks() override;
    void pumpEvents() override;
    int pollEvent(SDL_Event* event) override;
    Uint8* getKeyState() override { return keys; }
    int playingMusic() override;
    // Headless and as fast as it can: frame pacing never waits.
    Uint32 pacingTicks() override { return ticks; }
    void delay(Uint32) override {}

private:
    void titleFrame();
    void levelFrame();
    void queueKey(SDLKey key);
    unsigned seedValue;
    int shipChoice, mapChoice;
    std::unique_ptr<Policy> policy;
    Eye eye;
    std::mt19937 rng;
    Uint32 ticks = 1000;
    Uint32 frameMs = 16;
    int titleStep = 0;
    bool musicStarted = false;
    Uint8 keys[SDLK_LAST] = {};
    SDL_Event queue[8];
    int queued = 0;
    int handedOut = 0;
};
