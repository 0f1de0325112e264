#include "render/radar.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cmath>

#include "assets/images.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "render/screen_coords.h"

const Uint32 RADAR_GREEN = 0x00FF00FF;
const Uint32 RADAR_YELLOW = 0xFFFF00FF;
const Uint32 RADAR_RED = 0xFF0000FF;

void Object::drawMap(SDL_Surface* screen, float shipX, float shipY) {
    // The ship, its hooks and turrets leave no mark.
    if (type < TYPE_BLACK_HOLE || type == TYPE_SHIP || type == TYPE_LEFT_HOOK ||
        type == TYPE_RIGHT_HOOK || type == TYPE_TURRET) {
        return;
    }
    Uint32 colour = RADAR_RED;
    Sint16 size = 1;
    if (type == TYPE_BLACK_HOLE || type == TYPE_PLANET || type == TYPE_SUN) {
        colour = RADAR_GREEN;
        size = 3;
    } else if (type == TYPE_NODE || type == TYPE_MINE) {
        colour = RADAR_YELLOW;
    } else if (type == TYPE_ENEMY) {
        size = 3;
    } else if (type > TYPE_MINE) {
        return;
    }

    const float dx = x - shipX;
    const float dy = y - shipY;
    const double d = sqrt(static_cast<double>(dx * dx + dy * dy));
    // The radar's centre, where the ship is, is (800 - 205 + 100, 600 - 205 + 100).
    if (d < RADAR_RANGE) {
        const Sint16 bx = toScreen(static_cast<int>(((x - shipX) * 0.03125 + 800) - 205 + 100));
        const Sint16 by = toScreen(static_cast<int>(((y - shipY) * 0.03125 + 600) - 205 + 100));
        if (type == TYPE_BLACK_HOLE) {
            aacircleColor(screen, bx, by, size, colour);
        } else {
            filledCircleColor(screen, bx, by, size, colour);
        }
        return;
    }
    if (type != TYPE_ENEMY) return;
    // Direction from the ship to the enemy, from the slope's arctangent.
    float a = static_cast<float>(-atan(static_cast<double>((y - shipY) / (x - shipX))));
    if (x > shipX) a = static_cast<float>(a + M_PI);
    // Straight above or below, the slope is +-infinity and its arctangent has
    // the wrong sign for the test above: point the marker straight up or down.
    if (x == shipX) a = static_cast<float>(y > shipY ? M_PI / 2 : -M_PI / 2);
    const Sint16 mx =
        toScreen(static_cast<int>(cos(static_cast<double>(a)) * (-100) + 800 - 205 + 100));
    const Sint16 my =
        toScreen(static_cast<int>(sin(static_cast<double>(a)) * 100 + 600 - 205 + 100));
    filledCircleColor(screen, mx, my, 5, RADAR_RED);
}

void drawRadar(SDL_Surface* screen) {
    SDL_Rect panel = {595, 395, 0, 0};
    SDL_BlitSurface(radarImage, nullptr, screen, &panel);
    for (Object* o : drawables) {
        if (o->type >= 0 && o->type <= 5) o->drawMap(screen, ship->x, ship->y);
    }
    for (Object* o : drawables) {
        if (o->type > 5) o->drawMap(screen, ship->x, ship->y);
    }
}
