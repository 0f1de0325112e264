// A player for the playtest: each level frame it looks at the View and says
// which keys it holds and what it does with the mouse.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "playtest/view.h"

struct Hands {
    bool keys[SDLK_LAST] = {};
    int pointerX = 400, pointerY = 300;  // screen position of the mouse
    bool moved = false;                  // send a motion event
    bool leftClick = false;
    bool rightClick = false;
};

class Policy {
public:
    virtual ~Policy() {}
    virtual void act(const View& view, int ship, Hands& hands) = 0;
    // Lines of its own for the end of the run's report ("" for none).
    virtual std::string report() const { return ""; }
};

// "idle", "autopilot" or "human" with all its limits (the random player is
// the replay tools' own); null for an unknown name.
std::unique_ptr<Policy> makePolicy(const std::string& name, unsigned seed);
// The autopilot keeping wider of suns and black holes, as a player who
// answers cautionMs late does (the human policy's judgement).
std::unique_ptr<Policy> makeCautiousAutopilot(unsigned seed, float cautionMs);
