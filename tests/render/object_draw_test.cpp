#include <SDL/SDL_rotozoom.h>
#include <gtest/gtest.h>

#include <cmath>

#include "assets/images.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "support/render_support.h"

namespace {

class ObjectDrawTest : public RenderTest {};

// Whether draw() went past the view culling, told by what only a drawn Object
// does: a sprite clears its hit flag, a black hole builds its lens table, a
// lightning bolt draws random numbers.
bool passesCulling(Object* o, int camX, int camY) {
    o->hitFlash = true;
    tethership::srand(5);
    const int first = tethership::rand();
    tethership::srand(5);
    o->draw(screen, camX, camY);
    if (o->type == TYPE_BLACK_HOLE) return o->lensMap != nullptr;
    if (o->type == TYPE_LIGHTNING) return tethership::rand() != first;
    return !o->hitFlash;
}

TEST_F(ObjectDrawTest, CullingMarginsByType) {
    SDL_Surface* sprite20x14 = makeImage(20, 14, 0x808080FF);
    SDL_Surface* sprite10x10 = makeImage(10, 10, 0x808080FF);
    SDL_Surface* sprite30x30 = makeImage(30, 30, 0x808080FF);
    Object* owner = add(TYPE_ENEMY, 400, 300, 10);
    const struct {
        int type;
        float radius;
        SDL_Surface* sprite;
        float x, y;
        bool drawn;
    } cases[] = {
        // Shots: radius + 2.
        {TYPE_LIGHTNING, 10, nullptr, 812, 300, true},
        {TYPE_LIGHTNING, 10, nullptr, 813, 300, false},
        {TYPE_LIGHTNING, 10, nullptr, -12, 300, true},
        {TYPE_LIGHTNING, 10, nullptr, -12.9f, 300, true},  // truncated toward zero
        {TYPE_LIGHTNING, 10, nullptr, -13, 300, false},
        {TYPE_LIGHTNING, 10, nullptr, 400, 612, true},
        {TYPE_LIGHTNING, 10, nullptr, 400, 613, false},
        {TYPE_LIGHTNING, 10, nullptr, 400, -12, true},
        {TYPE_LIGHTNING, 10, nullptr, 400, -13, false},
        // Black holes: three radii + 2.
        {TYPE_BLACK_HOLE, 10, nullptr, 832, 300, true},
        {TYPE_BLACK_HOLE, 10, nullptr, 833, 300, false},
        {TYPE_BLACK_HOLE, 10, nullptr, -32, 300, true},
        {TYPE_BLACK_HOLE, 10, nullptr, -33, 300, false},
        {TYPE_BLACK_HOLE, 10, nullptr, 400, 632, true},
        {TYPE_BLACK_HOLE, 10, nullptr, 400, 633, false},
        {TYPE_BLACK_HOLE, 10, nullptr, 400, -32, true},
        {TYPE_BLACK_HOLE, 10, nullptr, 400, -33, false},
        // Sprites: width + height + 2 of the unrotated image, whatever the radius.
        {TYPE_ENEMY, 100, sprite20x14, 836, 300, true},
        {TYPE_ENEMY, 100, sprite20x14, 837, 300, false},
        {TYPE_ENEMY, 100, sprite20x14, -36, 300, true},
        {TYPE_ENEMY, 100, sprite20x14, -37, 300, false},
        {TYPE_ENEMY, 100, sprite20x14, 400, 636, true},
        {TYPE_ENEMY, 100, sprite20x14, 400, 637, false},
        {TYPE_ENEMY, 100, sprite20x14, 400, -36, true},
        {TYPE_ENEMY, 100, sprite20x14, 400, -37, false},
        // Mines: both margins, so the smaller one decides.
        {TYPE_MINE, 40, sprite10x10, 822, 300, true},
        {TYPE_MINE, 40, sprite10x10, 823, 300, false},
        {TYPE_MINE, 40, sprite10x10, -22, 300, true},
        {TYPE_MINE, 40, sprite10x10, -23, 300, false},
        {TYPE_MINE, 5, sprite30x30, 807, 300, true},
        {TYPE_MINE, 5, sprite30x30, 808, 300, false},
        {TYPE_MINE, 5, sprite30x30, 400, -7, true},
        {TYPE_MINE, 5, sprite30x30, 400, -8, false},
    };
    for (const auto& c : cases) {
        Object* o = add(c.type, c.x, c.y, c.radius, c.sprite);
        o->owner = owner;
        EXPECT_EQ(c.drawn, passesCulling(o, 0, 0))
            << "type " << c.type << " at (" << c.x << ", " << c.y << ")";
        // The same place seen through a camera elsewhere in the world.
        Object* far = add(c.type, c.x + 5000, c.y - 3000, c.radius, c.sprite);
        far->owner = owner;
        EXPECT_EQ(c.drawn, passesCulling(far, 5000, -3000))
            << "type " << c.type << " at (" << c.x << ", " << c.y << ") with a camera";
    }
}

TEST_F(ObjectDrawTest, OnlyANonZeroAngleIsRotated) {
    // A sprite whose every pixel differs, so any resampling shows.
    SDL_Surface* sprite = makeImage(21, 13, 0);
    for (int y = 0; y < 13; y++) {
        for (int x = 0; x < 21; x++)
            setPixel(sprite, x, y,
                     static_cast<Uint32>(x * 12) << 24 | static_cast<Uint32>(y * 19) << 16 | 0xFF);
    }
    Object* o = add(TYPE_ENEMY, 400.7f, 300.2f, 10, sprite);
    o->enemyKind = 1;

    o->angle = 0.0f;
    o->draw(screen, 0, 0);
    SDL_Rect where = {400 - 10, 300 - 6, 21, 13};
    EXPECT_EQ(pixelsOf(sprite), pixelsOf(screen, where));

    const float tiny = 0.001f;
    o->angle = tiny;
    SDL_FillRect(screen, nullptr, 0);
    o->draw(screen, 0, 0);
    SDL_Surface* rotated = rotozoomSurface(sprite, -tiny * 180 / M_PI, 1.0, 1);
    SDL_Rect rotatedAt = {static_cast<Sint16>(400 - rotated->w / 2),
                          static_cast<Sint16>(300 - rotated->h / 2),
                          static_cast<Uint16>(rotated->w), static_cast<Uint16>(rotated->h)};
    SDL_Surface* expected = SDL_CreateRGBSurface(0, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_BlitSurface(rotated, nullptr, expected, &rotatedAt);
    EXPECT_EQ(pixelsOf(expected), pixelsOf(screen));
    EXPECT_NE(pixelsOf(sprite), pixelsOf(screen, where));
    SDL_FreeSurface(expected);
    SDL_FreeSurface(rotated);
}

TEST_F(ObjectDrawTest, HiddenAndDeadObjectsDrawNothing) {
    Object* hidden = add(TYPE_ENEMY, 400, 300, 10, makeImage(20, 20, 0xFF0000FF));
    hidden->hidden = true;
    hidden->hitFlash = true;
    Object* dead = add(TYPE_DEAD, 200, 300, 10, makeImage(20, 20, 0xFF0000FF));
    dead->hitFlash = true;
    Object* deadHole = add(TYPE_DEAD, 600, 300, 10);
    hidden->draw(screen, 0, 0);
    dead->draw(screen, 0, 0);
    deadHole->draw(screen, 0, 0);
    EXPECT_EQ(0, countLit(screen, wholeScreen()));
    EXPECT_TRUE(hidden->hitFlash);
    EXPECT_TRUE(dead->hitFlash);
    EXPECT_EQ(nullptr, deadHole->lensMap);
}

TEST_F(ObjectDrawTest, FlameTakesARandomImageAndHidesItself) {
    const Uint32 colours[3] = {0x400000FF, 0x004000FF, 0x000040FF};
    for (int i = 0; i < 3; i++) flames[i] = makeImage(6, 4, colours[i]);
    Object* flame = add(TYPE_FLAME, 400, 300, 0);

    tethership::srand(11);
    const int pick = tethership::rand() % 3;
    const int next = tethership::rand();
    tethership::srand(11);
    flame->draw(screen, 0, 0);
    EXPECT_EQ(flames[pick], flame->sprite);
    EXPECT_TRUE(flame->hidden);
    EXPECT_EQ(rgbAt(flames[pick], 0, 0), rgbAt(screen, 400, 300));

    // Hidden: nothing drawn, no random number taken, the image kept.
    SDL_FillRect(screen, nullptr, 0);
    flame->draw(screen, 0, 0);
    EXPECT_EQ(0, countLit(screen, wholeScreen()));
    EXPECT_EQ(flames[pick], flame->sprite);
    EXPECT_EQ(next, tethership::rand());

    // Un-hidden by the controls: drawn again with the next random image.
    tethership::srand(12);
    const int second = tethership::rand() % 3;
    tethership::srand(12);
    flame->hidden = false;
    flame->draw(screen, 0, 0);
    EXPECT_EQ(flames[second], flame->sprite);
    EXPECT_TRUE(flame->hidden);
}

TEST_F(ObjectDrawTest, ShotsAtTheirPlaces) {
    shredder = makeImage(7, 5, 0x00FF00FF);
    bfgshot = makeImage(9, 9, 0x0000FFFF);
    add(TYPE_BULLET, 100.9f, 100.9f, 4)->draw(screen, 0, 0);
    add(TYPE_SHREDDER, 200.5f, 100, 4)->draw(screen, 0, 0);
    add(TYPE_BFG, 300, 100, 4)->draw(screen, 0, 0);

    // Bullet: a red disc of radius 5 on the truncated position.
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 100, 100));
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 105, 100));
    EXPECT_EQ(0u, rgbAt(screen, 106, 100));
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 100, 95));
    EXPECT_EQ(0u, rgbAt(screen, 100, 94));
    // Images centred: top-left at (trunc(x - w/2), trunc(y - h/2)).
    SDL_Rect shredderAt = {197, 98, 7, 5};
    EXPECT_EQ(35, countColour(screen, shredderAt, 0x00FF00));
    SDL_Rect bfgAt = {296, 96, 9, 9};
    EXPECT_EQ(81, countColour(screen, bfgAt, 0x0000FF));
    EXPECT_EQ(countColour(screen, wholeScreen(), 0xFF0000) + 35 + 81,
              countLit(screen, wholeScreen()))
        << "nothing else drawn";
}

TEST_F(ObjectDrawTest, BeamsComeFromTheirOwner) {
    Object* enemy = add(TYPE_ENEMY, 300, 300, 10);
    Object* bolt = add(TYPE_LIGHTNING, 500, 200, 4);
    Object* rail = add(TYPE_RAIL, 500, 400, 4);
    bolt->owner = enemy;
    rail->owner = enemy;
    bolt->draw(screen, 0, 0);
    EXPECT_EQ(0x9999FFu, rgbAt(screen, 300, 300));  // the bolt starts at the owner
    EXPECT_EQ(0x9999FFu, rgbAt(screen, 500, 200));  // and ends on the bolt
    rail->draw(screen, 0, 0);
    EXPECT_EQ(0x0000FFu, rgbAt(screen, 400, 350));  // the rail's line
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 300, 300));  // the spiral starts at the owner
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 300, 290));  // and turns from straight above it
}

TEST_F(ObjectDrawTest, BeamWhoseOwnerIsGoneShowsNothing) {
    // The clean-up makes a shot whose owner was destroyed its own owner.
    Object* bolt = add(TYPE_LIGHTNING, 500, 200, 4);
    Object* rail = add(TYPE_RAIL, 500, 400, 4);
    tethership::srand(3);
    const int first = tethership::rand();
    tethership::srand(3);
    bolt->draw(screen, 0, 0);
    rail->draw(screen, 0, 0);
    EXPECT_EQ(0, countLit(screen, wholeScreen()));
    EXPECT_EQ(first, tethership::rand());
}

// An exploding Object: its own sprite, then the explosion frame of its clock.
TEST_F(ObjectDrawTest, ExplosionFramesAndSizes) {
    for (int f = 0; f < 10; f++) {
        const Uint32 red = static_cast<Uint32>(0x10 * f) << 24;
        explosions[f] = makeImage(60, 60, red | 0xFF00FF);
        bfgflames[f] = makeImage(30, 30, red | 0x00FFFF);
    }
    const struct {
        float health;
        int enemyKind;
        float radius;
        float healthAfter;
        Uint32 colour;
        int width;  // of the frame drawn
    } cases[] = {
        {0.000001f, -1, 50, 0.000001f, 0x00FF00, 60},  // frame 0 at its stored size
        {3.5f, -1, 100, 3.5f, 0x30FF00, 120},          // twice the size
        {3.5f, -1, 25, 3.5f, 0x30FF00, 30},            // half
        {12.0f, -1, 50, 9.99999f, 0x90FF00, 60},       // held on the last frame
        {10.0f, -1, 50, 9.99999f, 0x90FF00, 60},
        {4.2f, BFG_EXPLOSION_MARKER, 100, 4.2f, 0x4000FF, 30},  // BFG frames unscaled
    };
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        Object* o = add(TYPE_EXPLODING, 400, 300, c.radius);
        o->health = c.health;
        o->enemyKind = c.enemyKind;
        o->draw(screen, 0, 0);
        EXPECT_EQ(c.healthAfter, o->health) << "clock " << c.health;
        EXPECT_EQ(c.colour, rgbAt(screen, 400, 300)) << "clock " << c.health;
        SDL_Rect row = {0, 300, 800, 1};
        EXPECT_EQ(c.width, countLit(screen, row)) << "clock " << c.health;
    }
}

}  // namespace
