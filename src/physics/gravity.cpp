#include "physics/gravity.h"

#include <cmath>

#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"

// Every attracting body pulls every dynamic mass, attractors in list order.
// The walk takes each dynamic mass once and adds the pulls of all attractors
// to it in that order: every force sum is the same as attractor by attractor,
// and the long list is read once instead of once per attractor.
//
// No reaction on the attractor: bodies stay where the map put them. No wrap
// either: the torus pass keeps everything within half a world of the ship, so
// plain differences pull the short way in the ship's neighbourhood.
void applyGravity() {
    if (attractingMasses.empty()) return;
    for (Object* d : dynamicMasses) {
        for (const Object* a : attractingMasses) {
            const float dx = a->x - d->x;
            const float dy = a->y - d->y;
            const float r =
                static_cast<float>(detHypot(static_cast<double>(dx), static_cast<double>(dy)));
            // At the very centre there is no direction to pull in.
            if (r == 0.0f) continue;
            const float massesTimesG = d->mass * a->mass * GRAVITY_CONSTANT;
            const float f = static_cast<float>(static_cast<double>(massesTimesG) /
                                               pow(static_cast<double>(r), 2.0));
            d->fx += dx * f / r;
            d->fy += dy * f / r;
        }
    }
}
