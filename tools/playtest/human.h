// The "human" policy: the autopilot's judgement with a person's limits. It
// sees the world as it was a reaction time ago, off the screen only what the
// radar draws, its pointer misses by a little, and its hands change keys or
// buttons only so often. Each limit can be switched off to study what it
// costs. The pieces are separate so that each can be tested on its own.
#pragma once

#include <SDL/SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <random>

#include "playtest/own_motion.h"
#include "playtest/policy.h"
#include "playtest/view.h"

struct HumanLimits {
    bool delay = true;      // sees the world REACTION_MS late
    bool radar = true;      // off screen, only what the radar draws
    bool aimNoise = true;   // pointer off by a Gaussian error of AIM_SIGMA px
    bool rateLimit = true;  // at most CHANGES_PER_SECOND changes of keys or buttons
    // Not a limit but what a person has despite the delay: it knows the keys
    // it pressed since the moment it sees, and where they took its ship.
    bool ownKeys = true;
};

const float REACTION_MS = 250.0f;
const float RADAR_CELL = 32.0f;   // world px per radar px
const float AIM_SIGMA = 12.0f;    // screen px, along each axis
const int CHANGES_PER_SECOND = 8;
// How far back the radar eye looks to tell a dot's velocity: over one frame a
// dot moves less than a radar pixel.
const float RADAR_VELOCITY_SPAN_MS = 300.0f;

// Holds the views of past frames and hands out the one seen delayMs ago.
class DelayLine {
public:
    explicit DelayLine(float delayMs) : delayMs(delayMs) {}
    // Stores the view of now; returns the newest stored view at least delayMs
    // older than it, or null while there is none (the first delayMs).
    const View* push(const View& now);

private:
    float delayMs;
    std::deque<View> views;
};

// What a person makes of the screen and the radar. On the screen everything
// is as the View says. Off it, a thing is a radar dot: its position is known
// to a radar pixel, its velocity from how the dot moved, and its kind only by
// the dot: planets and suns are the same green dot, a black hole a ring,
// enemies red dots of unknown kind, mines and chain nodes the same small
// yellow dot. What was once seen on the screen is remembered (a person knows
// which dot is the sun they passed).
class RadarEye {
public:
    View see(const View& exact);

private:
    struct Track {
        std::deque<std::pair<float, std::pair<float, float>>> dots;  // time, relative position
        bool known = false;  // seen on the screen: type, kind and radius remembered
        int type = 0, kind = 0;
        float radius = 0;
    };
    std::map<const void*, Track> tracks;
};

// The radar's colour and shape for a thing of this type: what can be told
// apart off the screen (0 green dot, 1 ring, 2 red dot, 3 yellow dot).
int radarMark(int type);

// Moves what a view shows ms forward along the velocities it shows: the
// motion a person anticipates from what they saw.
void extrapolate(View& view, float ms);

// Adds the pointer's aim error to hands that move it.
class AimNoise {
public:
    explicit AimNoise(unsigned seed) : rng(seed), error(0.0f, AIM_SIGMA) {}
    void apply(Hands& hands);

private:
    std::mt19937 rng;
    std::normal_distribution<float> error;
};

// Lets the keys and buttons change at most perSecond times in any second of
// game time. A change is a frame whose held keys differ from the last
// frame's or that clicks. A change that does not fit keeps the keys as they
// were; a click that does not fit waits for the next change that fits.
// It also counts, for the report, how often the judgement behind it asked
// for a change (keys other than it asked for the frame before, or a click)
// and how many changes the hands made: a judgement that asks for far more
// than the hands allow is steering a ship a person could not steer that way.
class RateLimiter {
public:
    explicit RateLimiter(int perSecond) : perSecond(perSecond) {}
    void filter(Hands& hands, float nowMs);
    long asked = 0;  // frames whose wish differs from the frame before, or click
    long made = 0;   // changes let through

private:
    int perSecond;
    std::deque<float> changes;  // times of the changes in the last second
    bool held[SDLK_LAST] = {};
    bool wished[SDLK_LAST] = {};  // the keys asked for in the frame before
    bool pendingLeft = false, pendingRight = false;
};

std::unique_ptr<Policy> makeHumanPolicy(unsigned seed, const HumanLimits& limits);
