#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_rotozoom.h>

#include "assets/images.h"
#include "core/object.h"
#include "core/random.h"
#include "render/beams.h"
#include "render/black_hole_lens.h"
#include "render/hit_overlay.h"
#include "render/screen_coords.h"

const Uint32 BULLET_COLOUR = 0xFF0000FF;
const Uint32 LIGHTNING_COLOUR = 0x9999FFFF;
const float LIGHTNING_SPREAD = 0.3f;
const float LIGHTNING_SEGMENT = 20.0f;
const Uint32 RAIL_LINE_COLOUR = 0x0000FFFF;
const Uint32 RAIL_SPIRAL_COLOUR = 0xFF0000FF;

// Drawn as a rotated sprite (with the hit overlay): everything but the black
// hole and the shots.
static bool isSpriteType(int type) {
    return (type >= TYPE_EXPLODING && type <= TYPE_SUN && type != TYPE_DEAD &&
            type != TYPE_BLACK_HOLE) ||
           type == TYPE_MINE;
}

// View culling before any surface work. Shots and mines use their radius,
// black holes their lens square, sprites their unrotated image; a mine is
// tested with both margins.
static bool isOutOfView(const Object* o, int sx, int sy, const SDL_Surface* screen) {
    const int width = screen->w;
    const int height = screen->h;
    const float r = o->radius;
    if (o->type > TYPE_SUN) {
        if (sx - r - 2 > width || sy - r - 2 > height || sx < -2 - r || sy < -2 - r) return true;
    }
    if (o->type == TYPE_BLACK_HOLE) {
        if (sx - 3 * r - 2 > width || sy - 3 * r - 2 > height || sx < -3 * r - 2 ||
            sy < -3 * r - 2) {
            return true;
        }
    }
    if (isSpriteType(o->type)) {
        const int w = o->sprite ? o->sprite->w : 0;
        const int h = o->sprite ? o->sprite->h : 0;
        if (sx - w - h - 2 > width || sy - w - h - 2 > height || sx < -w - h - 2 ||
            sy < -w - h - 2) {
            return true;
        }
    }
    return false;
}

static void blitCentred(SDL_Surface* screen, SDL_Surface* image, float cx, float cy) {
    SDL_Rect to = {toScreen(cx - image->w / 2), toScreen(cy - image->h / 2), 0, 0};
    SDL_BlitSurface(image, nullptr, screen, &to);
}

static void drawSprite(Object* o, SDL_Surface* screen, int camX, int camY, int sx, int sy) {
    // A missing image draws nothing rather than reading through a null pointer.
    if (o->sprite) {
        // Only a non-zero angle goes through the rotozoom: planets and suns,
        // and anything that has not turned, are blitted from their own image.
        SDL_Surface* rotated = nullptr;
        if (o->angle != 0.0f) rotated = rotozoomSurface(o->sprite, -o->angle * 180 / M_PI, 1.0, 1);
        SDL_Surface* image = rotated ? rotated : o->sprite;
        SDL_Rect to = {toScreen(sx - image->w / 2), toScreen(sy - image->h / 2), 0, 0};
        SDL_BlitSurface(image, nullptr, screen, &to);
        if (rotated) SDL_FreeSurface(rotated);
    }
    const bool shielded = o->type != TYPE_BLACK_HOLE && o->type != TYPE_NODE &&
                          o->type != TYPE_PLANET && o->type != TYPE_SUN;
    if (o->hitFlash && shielded) drawHitOverlay(screen, o, camX, camY);
    // One drawn frame per hit, overlay or not.
    o->hitFlash = false;
}

// A bolt or rail is drawn from its owner. A shot whose owner was destroyed is
// its own owner; with nothing to come from, it shows nothing.
static bool hasLivingOwner(const Object* o) {
    return o->owner != o;
}

static void drawShot(Object* o, SDL_Surface* screen, int camX, int camY) {
    const float x = o->x - camX;
    const float y = o->y - camY;
    switch (o->type) {
        case TYPE_BULLET:
            filledCircleColor(screen, toScreen(x), toScreen(y), 5, BULLET_COLOUR);
            break;
        case TYPE_LIGHTNING:
            if (hasLivingOwner(o)) {
                drawLightning(screen, o->owner->x - camX, o->owner->y - camY, x, y,
                              LIGHTNING_COLOUR, LIGHTNING_SPREAD, LIGHTNING_SEGMENT);
            }
            break;
        case TYPE_SHREDDER:
            blitCentred(screen, shredder, x, y);
            break;
        case TYPE_RAIL:
            if (hasLivingOwner(o)) {
                drawRail(screen, o->owner->x - camX, o->owner->y - camY, x, y, RAIL_LINE_COLOUR,
                         RAIL_SPIRAL_COLOUR);
            }
            break;
        case TYPE_BFG:
            blitCentred(screen, bfgshot, x, y);
            break;
    }
}

static void drawExplosion(Object* o, SDL_Surface* screen, int camX, int camY) {
    // The clock may pass 10 before the Object is removed: hold the last frame.
    if (o->health >= 10.0f) o->health = 9.99999f;
    int frame = static_cast<int>(o->health);
    if (frame < 0) frame = 0;
    const bool bfg = o->enemyKind == BFG_EXPLOSION_MARKER;
    SDL_Surface* image =
        bfg ? bfgflames[frame]
            : zoomSurface(explosions[frame], o->radius * 0.02, o->radius * 0.02, 1);
    blitCentred(screen, image, o->x - camX, o->y - camY);
    if (!bfg) SDL_FreeSurface(image);
}

void Object::draw(SDL_Surface* screen, int camX, int camY) {
    if (hidden) return;
    if (type == TYPE_DEAD) return;
    if (type == TYPE_FLAME) {
        // Shown once each time the controls un-hide it, with a new image.
        sprite = flames[tethership::rand() % 3];
        hidden = true;
    }
    const Sint16 sx = toScreen(x - static_cast<float>(camX));
    const Sint16 sy = toScreen(y - static_cast<float>(camY));
    if (isOutOfView(this, sx, sy, screen)) return;

    if (isSpriteType(type)) drawSprite(this, screen, camX, camY, sx, sy);
    if (type == TYPE_BLACK_HOLE) drawBlackHoleLens(screen, this, sx, sy);
    if (type >= TYPE_BULLET && type <= TYPE_BFG) drawShot(this, screen, camX, camY);
    if (type == TYPE_EXPLODING) drawExplosion(this, screen, camX, camY);
}
