// A scripted player for making recordings without a human: for each planned
// level it picks a ship and a map on the title screen, then plays with random
// keys and clicks for a number of frames and leaves with Escape; after the
// last one it quits on the title screen. Everything it does follows from its
// seed.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "game/frame_input.h"

struct PlannedLevel {
    int shipChoice;  // 0..2
    int mapChoice;   // index in the map list
    int frames;      // frames to play before leaving with Escape
};

class RandomPlayer : public FrameInput {
public:
    RandomPlayer(unsigned seed, std::vector<PlannedLevel> plan);
    // When pauseAt >= 0, every level pauses four times over: P at level frame
    // pauseAt, P again pauseLength frames later, a loss of the input focus
    // after as many again, then the focus back and P to play on. It draws
    // nothing from the random source, so the rest of the play is unchanged.
    int pauseAt = -1;
    int pauseLength = 0;
    // Called at the first frame of every level the plan starts.
    std::function<void(int level)> onLevelStart;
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
    void queueButton(int button, int x, int y);
    void queueFocus(int gain);
    void queuePauses(int frame);
    unsigned seedValue;
    std::vector<PlannedLevel> plan;
    size_t current = 0;  // the planned level being played or chosen
    int framesLeft;
    bool started = false;
    std::mt19937 rng;
    Uint32 ticks = 1000;
    Uint32 frameMs = 16;
    int titleStep = 0;
    Uint32 musicStart = 0;
    bool musicStarted = false;
    bool wasBossLevel = false;
    Uint8 keys[SDLK_LAST] = {};
    SDL_Event queue[8];
    int queued = 0;
    int handedOut = 0;
};
