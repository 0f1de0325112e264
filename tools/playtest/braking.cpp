#include "playtest/braking.h"

#include <cmath>

// Solves v * (reactMs + turnMs) + v^2 / (2 accel) = gap for v.
float stoppableClosingSpeed(float gap, float reactMs, float turnMs, float accel) {
    if (gap <= 0 || accel <= 0) return 0;
    const float t = reactMs + turnMs;
    return accel * (-t + std::sqrt(t * t + 2 * gap / accel));
}
