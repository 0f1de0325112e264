// What a person expects their own ship to have done since the moment they
// see. The eye is a reaction time behind, but the hands are not: a player
// knows which keys they have held since, and how the ship answers them. The
// late-seen ship is carried forward along those keys with the ship's own
// controls, leaving out what the player cannot feel (gravity, chains).
#pragma once

#include <deque>

#include "playtest/policy.h"
#include "playtest/view.h"

// The direction keys a hand holds, as the controls read them.
struct HeldKeys {
    bool up = false, down = false, right = false, left = false;
    bool strafeRight = false, strafeLeft = false;
};

HeldKeys heldKeysOf(const Hands& hands);

class OwnMotion {
public:
    // The keys sent this frame; they drive the ship from nowMs on.
    void record(float nowMs, const Hands& hands);
    // Moves the view's ship (position, velocity, heading) from the view's
    // time to nowMs along the keys recorded over that stretch, one
    // millisecond at a time; ship is the control scheme (0, 1 or 2).
    void carryForward(View& view, float nowMs, int ship) const;

private:
    std::deque<std::pair<float, HeldKeys>> presses;  // time a key set began, the set
};
