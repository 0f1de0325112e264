#include "playtest/braking.h"

#include <cmath>

namespace {
const float PI_F = 3.14159265f;
}  // namespace

// Solves v * (reactMs + turnMs) + v^2 / (2 accel) = gap for v.
float stoppableClosingSpeed(float gap, float reactMs, float turnMs, float accel) {
    if (gap <= 0 || accel <= 0) return 0;
    const float t = reactMs + turnMs;
    return accel * (-t + std::sqrt(t * t + 2 * gap / accel));
}

float wrapAngle(float a) {
    while (a > PI_F) a -= 2 * PI_F;
    while (a < -PI_F) a += 2 * PI_F;
    return a;
}

// The Mule turns toward the pressed direction and thrusts as soon as that
// lies within a right angle of its nose. To turn toward target without a
// push toward it, a careful player presses, of the eight directions, the one
// nearest target that lies the same way round but more than a right angle
// off the nose: the ship turns its way at full rate and never thrusts.
float turningPress(float heading, float target) {
    const float want = wrapAngle(target - heading);
    float best = 0;
    float bestMiss = 1e9f;
    for (int octant = 0; octant < 8; octant++) {
        const float press = octant * PI_F / 4;
        const float off = wrapAngle(press - heading);
        if ((off > 0) != (want > 0) || std::fabs(off) <= PI_F / 2 + 0.05f) continue;
        const float miss = std::fabs(wrapAngle(press - target));
        if (miss < bestMiss) {
            bestMiss = miss;
            best = press;
        }
    }
    return best;
}
