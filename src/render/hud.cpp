#include "render/hud.h"

#include <cstdint>

#include "assets/images.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "render/screen_coords.h"

void drawNumber(SDL_Surface* screen, int x, int y, int value) {
    // Place value of the leading digit. Wide enough that the largest int
    // cannot overflow it.
    int64_t p = 1;
    while (p <= value) p *= 10;
    // A negative value ends here with p = 0 and draws nothing.
    if (value != 0) p /= 10;
    while (p > 0) {
        SDL_Surface* digit = digits[(value / p) % 10];
        SDL_Rect to = {toScreen(x), toScreen(y), 0, 0};
        SDL_BlitSurface(digit, nullptr, screen, &to);
        x += digit->w;
        p /= 10;
    }
}

void drawHud(SDL_Surface* screen) {
    SDL_Rect panel = {395, 395, 0, 0};
    SDL_BlitSurface(hudImage, nullptr, screen, &panel);
    drawNumber(screen, 445, 545, numEnemies);
    const int health = ship->type == TYPE_EXPLODING ? 0 : static_cast<int>(ship->health);
    drawNumber(screen, 445, 420, health);
}
