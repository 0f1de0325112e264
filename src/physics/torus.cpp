#include "physics/torus.h"

#include "core/object.h"
#include "core/world_lists.h"

static const int PREFETCH_DISTANCE = 16;

float backx = 0.0f;
float backy = 0.0f;

void fixTorusCoords() {
    // The background offsets take every jump of the ship, so ship + back
    // stays continuous across the seam.
    if (ship->x >= worldW) {
        ship->x -= worldW;
        backx += worldW;
    } else if (ship->x < 0) {
        ship->x += worldW;
        backx -= worldW;
    }
    if (ship->y >= worldH) {
        ship->y -= worldH;
        backy += worldH;
    } else if (ship->y < 0) {
        ship->y += worldH;
        backy -= worldH;
    }

    // Exactly half a world away stays where it is. The objects are in sweep
    // order, all over memory: each is asked for a few places ahead so that
    // the reads overlap.
    auto ahead = objects.begin();
    for (int k = 0; k < PREFETCH_DISTANCE && ahead != objects.end(); k++) ++ahead;
    for (Object* o : objects) {
        if (ahead != objects.end()) __builtin_prefetch(*ahead++);
        const float dx = o->x - ship->x;
        if (dx > worldW * 0.5f) {
            o->x -= worldW;
        } else if (dx < -worldW * 0.5f) {
            o->x += worldW;
        }
        const float dy = o->y - ship->y;
        if (dy > worldH * 0.5f) {
            o->y -= worldH;
        } else if (dy < -worldH * 0.5f) {
            o->y += worldH;
        }
    }
}

float shortestDelta(float delta, float size) {
    if (delta > size * 0.5f) return delta - size;
    if (delta < -size * 0.5f) return delta + size;
    return delta;
}
