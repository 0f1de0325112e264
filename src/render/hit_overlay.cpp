#include "render/hit_overlay.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_rotozoom.h>

#include "assets/images.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "render/screen_coords.h"

const Uint32 OVERLAY_GREEN = 0x00FF00FF;
const Uint32 OVERLAY_YELLOW = 0xFFFF00FF;
const Uint32 OVERLAY_RED = 0xFF0000FF;

float fullHealth(const Object* o) {
    if (o->type == TYPE_SHIP) return 1000.0f;
    // An enemy's kind always comes from its map entry; one made without a kind
    // is measured like any other Object rather than read out of the table.
    if (o->type == TYPE_ENEMY && o->enemyKind >= 1 && o->enemyKind <= NUM_ENEMY_KINDS) {
        return enHealth[o->enemyKind - 1];
    }
    return 200.0f;
}

Uint32 healthColour(const Object* o) {
    // The ratio is single precision and compared in double on purpose: 100 of
    // 1000 is just above a tenth and still yellow.
    const float q = o->health / fullHealth(o);
    if (static_cast<double>(q) > 0.5) return OVERLAY_GREEN;
    if (static_cast<double>(q) > 0.1) return OVERLAY_YELLOW;
    return OVERLAY_RED;
}

void drawHitOverlay(SDL_Surface* screen, const Object* o, int camX, int camY) {
    SDL_Surface* shield = zoomSurface(shieldSprite, 2 * o->radius / shieldSprite->w,
                                      2 * o->radius / shieldSprite->h, 0);
    const int w = shield->w;
    const int h = shield->h;

    // A transparent sheet with an opaque disc, blended over the shield: inside
    // the disc the shield takes the health colour and keeps its own alpha.
    const SDL_PixelFormat* format = shield->format;
    SDL_Surface* tint = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, format->Rmask, format->Gmask,
                                             format->Bmask, format->Amask);
    filledCircleColor(tint, toScreen(w / 2), toScreen(h / 2), toScreen(static_cast<int>(o->radius)),
                      healthColour(o));
    SDL_BlitSurface(tint, nullptr, shield, nullptr);
    SDL_FreeSurface(tint);

    SDL_Rect to = {toScreen((o->x - camX) - w / 2), toScreen((o->y - camY) - h / 2), 0, 0};
    SDL_BlitSurface(shield, nullptr, screen, &to);
    SDL_FreeSurface(shield);
}
