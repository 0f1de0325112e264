// A FrameInput driven by the test: a clock it sets, a queue of events and a
// key array it writes. The game code reads them exactly as it reads SDL.
#pragma once

#include <SDL/SDL.h>

#include <deque>
#include <functional>
#include <vector>

#include "game/frame_input.h"

class ScriptedInput : public FrameInput {
public:
    unsigned seedValue = 1;
    Uint32 ticks = 0;
    Uint32 tickStep = 0;  // added to the clock after every reading
    std::deque<SDL_Event> events;
    Uint8 keys[SDLK_LAST] = {};
    int pumps = 0;
    // Frame pacing's own clock, apart from the game's: a wait advances it and
    // is noted in delays.
    Uint32 pacingClock = 0;
    std::vector<Uint32> delays;
    // Called at every pump, before the events are polled: the place to script
    // what happens in the next frame (of a level or of the title screen).
    std::function<void(ScriptedInput&)> onPump;

    unsigned seed() override { return seedValue; }
    Uint32 getTicks() override;
    void pumpEvents() override;
    int pollEvent(SDL_Event* event) override;
    Uint8* getKeyState() override { return keys; }
    Uint32 pacingTicks() override { return pacingClock; }
    void delay(Uint32 ms) override;

    void hold(SDLKey key) { keys[key] = 1; }
    void release(SDLKey key) { keys[key] = 0; }
    void releaseAll();
    // Holds the key and queues its key-down event, as SDL would.
    void pressKey(SDLKey key);
    void pushKeyDown(SDLKey key);
    void pushQuit();
    void pushMouseMotion(int x, int y);
    void pushMouseButton(int button, int x, int y);
    // An SDL_ACTIVEEVENT: focus or iconify state gained (1) or lost (0).
    void pushActive(int gain, int state);
};
