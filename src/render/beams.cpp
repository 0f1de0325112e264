#include "render/beams.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_rotozoom.h>

#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/spring.h"
#include "render/screen_coords.h"

void drawLightning(SDL_Surface* screen, float x1, float y1, float x2, float y2, unsigned int colour,
                   float spread, float segment) {
    traceLightning(x1, y1, x2, y2, spread, segment, [&](float ax, float ay, float bx, float by) {
        lineColor(screen, toScreen(ax), toScreen(ay), toScreen(bx), toScreen(by), colour);
    });
}

void drawRail(SDL_Surface* screen, float x1, float y1, float x2, float y2, unsigned int lineColour,
              unsigned int spiralColour) {
    lineColor(screen, toScreen(x1), toScreen(y1), toScreen(x2), toScreen(y2), lineColour);
    traceRailSpiral(x1, y1, x2, y2, [&](float px, float py) {
        pixelColor(screen, toScreen(px), toScreen(py), spiralColour);
    });
}

void drawChain(SDL_Surface* screen, SDL_Surface* image, float camX, float camY, Object* a,
               Object* b) {
    const float dx = b->x - a->x;
    const float dy = b->y - a->y;
    const float length = static_cast<float>(sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (length == 0) return;
    const float n = grapNumLinks;
    // Without a positive number of links there is nothing to lay out.
    if (n <= 0) return;
    const float stepX = dx * (1 / n);
    const float stepY = dy * (1 / n);
    // Only the slope's arctangent: a chain running right to left is turned like
    // one running left to right, which suits a symmetric link. A vertical chain
    // divides by zero on purpose and gets +-90 degrees.
    const float theta = static_cast<float>(-atan(static_cast<double>(stepY * (1 / stepX))));

    SDL_Surface* stretched = zoomSurface(image, length / (image->w * n), 1.0, 1);
    SDL_Surface* rotated = rotozoomSurface(stretched, theta * 180 / M_PI, 1.0, 1);
    const int w = rotated->w;
    const int h = rotated->h;
    // Positions accumulate in single precision, one step per link; the k-th
    // link is centred on a + k * step, so a fractional count draws one link
    // beyond b.
    float posX = a->x - w / 2 - camX;
    float posY = a->y - h / 2 - camY;
    for (float k = 0; k < n; k++) {
        posX += stepX;
        posY += stepY;
        SDL_Rect to = {toScreen(posX), toScreen(posY), 0, 0};
        SDL_BlitSurface(rotated, nullptr, screen, &to);
    }
    SDL_FreeSurface(rotated);
    SDL_FreeSurface(stretched);
}

void Spring::draw(SDL_Surface* screen, SDL_Surface* image, int camX, int camY) {
    // Ends on opposite sides of the world seam would draw a chain across the
    // whole world; such a spring is simply not shown while it still pulls.
    if (fabs(static_cast<double>(first->x - second->x)) < worldW / 2 &&
        fabs(static_cast<double>(first->y - second->y)) < worldH / 2) {
        drawChain(screen, image, static_cast<float>(camX), static_cast<float>(camY), first, second);
    }
}
