// Connected effects drawn in screen coordinates: lightning, rails and chains.
#pragma once

#include <SDL/SDL.h>

#include <cmath>

#include "core/det_math.h"
#include "core/random.h"

class Object;

// A random zig-zag of segment-long lines from (x1, y1) ending exactly on (x2, y2).
void drawLightning(SDL_Surface* screen, float x1, float y1, float x2, float y2, unsigned int colour,
                   float spread, float segment);
// A straight line with a spiral of single pixels wound around it.
void drawRail(SDL_Surface* screen, float x1, float y1, float x2, float y2, unsigned int lineColour,
              unsigned int spiralColour);
// grapNumLinks stretched, rotated link images from a to b.
void drawChain(SDL_Surface* screen, SDL_Surface* image, float camX, float camY, Object* a,
               Object* b);

// The math functions below take explicit double arguments: once a header such
// as SDL_rotozoom.h has included <math.h>, sin(float) would be the
// single-precision overload.

// The lines of a lightning bolt, in drawing order: line(ax, ay, bx, by) for
// each. Every line but the last is segment long and points at the target
// turned by a random angle within +-spread/2; the last one ends on the target.
// Each line draws one number from the game's random source, which the world
// shares, so the number of lines must come out the same in every build: the
// bolt is traced with the game's own arithmetic (core/det_math.h), never the
// C library's, whose results differ between builds.
template <typename Line>
void traceLightning(float x1, float y1, float x2, float y2, float spread, float segment,
                    Line line) {
    float px = x1;
    float py = y1;
    float d =
        static_cast<float>(detHypot(static_cast<double>(x2 - px), static_cast<double>(y2 - py)));
    while (d > segment) {
        const double base = detAtan2(static_cast<double>(y2 - py), static_cast<double>(x2 - px));
        const float r = tethership::drand48();
        const float a = static_cast<float>((r - 0.5) * spread + base);
        const float qx = static_cast<float>(px + detCos(static_cast<double>(a)) * segment);
        const float qy = static_cast<float>(py + detSin(static_cast<double>(a)) * segment);
        line(px, py, qx, qy);
        px = qx;
        py = qy;
        d = static_cast<float>(
            detHypot(static_cast<double>(x2 - px), static_cast<double>(y2 - py)));
    }
    line(px, py, x2, y2);
}

// The points of a rail's spiral, in plotting order: a circle of 10 pixels
// whose centre runs from the start to the end while it turns 100 radians.
template <typename Plot>
void traceRailSpiral(float x1, float y1, float x2, float y2, Plot plot) {
    const float ddx = x2 - x1;
    const float ddy = y2 - y1;
    float t = 0.0f;
    float px = x1;
    float py = y1;
    // t is accumulated in single precision on purpose: that makes 1001 points,
    // and the point computed in the last pass is never plotted.
    do {
        plot(px, py);
        px = static_cast<float>(t * ddx + x1 + 10 * sin(static_cast<double>(100 * t)));
        py = static_cast<float>(t * ddy + y1 - 10 * cos(static_cast<double>(100 * t)));
        t = static_cast<float>(t + 0.001);
    } while (t < 1.0);
}
