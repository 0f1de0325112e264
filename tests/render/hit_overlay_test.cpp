#include "render/hit_overlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "assets/images.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "game/startup.h"
#include "support/render_support.h"

namespace {

const Uint32 GREEN = 0x00FF00FF;
const Uint32 YELLOW = 0xFFFF00FF;
const Uint32 RED = 0xFF0000FF;

TEST(HitOverlayColourTest, RatioInSinglePrecisionComparedInDouble) {
    enHealth[2] = 300;
    const struct {
        int type;
        int enemyKind;
        float health;
        Uint32 colour;
    } cases[] = {
        {TYPE_ENEMY, 3, 150.1f, GREEN},
        {TYPE_ENEMY, 3, 150, YELLOW},  // exactly half is not more than half
        {TYPE_ENEMY, 3, 30, YELLOW},   // 0.1f lies just above a tenth
        {TYPE_ENEMY, 3, 29.99f, RED},
        {TYPE_SHIP, -1, 1000, GREEN},
        {TYPE_SHIP, -1, 500, YELLOW},
        {TYPE_SHIP, -1, 100, YELLOW},
        {TYPE_SHIP, -1, 99.9f, RED},
        {TYPE_SHIP, -1, -5, RED},
        {TYPE_LEFT_HOOK, -1, 100.5f, GREEN},
        {TYPE_MINE, -1, 100, YELLOW},
        {TYPE_TURRET, -1, 20, YELLOW},
        {TYPE_EXPLODING, -1, 19.9f, RED},
        // An enemy made without a kind is measured against 200.
        {TYPE_ENEMY, -1, 100, YELLOW},
        {TYPE_ENEMY, -1, 101, GREEN},
    };
    for (const auto& c : cases) {
        Object o(1, 10, 0, 0, 0, 0, 0, 0, nullptr, c.type, 0, c.health);
        o.enemyKind = c.enemyKind;
        EXPECT_EQ(c.colour, healthColour(&o))
            << "type " << c.type << " kind " << c.enemyKind << " health " << c.health;
    }
}

// A shield image whose left half is transparent and right half opaque white.
class HitOverlayTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        shieldSprite = makeImage(100, 100, 0xFFFFFFFF);
        SDL_Rect left = {0, 0, 50, 100};
        SDL_FillRect(shieldSprite, &left, 0);
    }
};

TEST_F(HitOverlayTest, TintedInsideTheRadiusKeepingTheShieldsTransparency) {
    Object* enemy = add(TYPE_ENEMY, 400, 300, 20, makeImage(40, 40, 0x202020FF));
    enemy->enemyKind = 1;
    enemy->health = 100;  // half of the test kind's 200
    enemy->hitFlash = true;
    enemy->draw(screen, 0, 0);

    EXPECT_FALSE(enemy->hitFlash);
    EXPECT_EQ(0xFFFF00u, rgbAt(screen, 410, 300));  // tinted, opaque half
    EXPECT_EQ(0x202020u, rgbAt(screen, 390, 300));  // transparent half: the hull
    EXPECT_EQ(0xFFFFFFu, rgbAt(screen, 419, 281));  // opaque, outside the disc
    EXPECT_EQ(0u, rgbAt(screen, 420, 300));         // the shield is 2 radii wide

    // One frame per hit.
    SDL_FillRect(screen, nullptr, 0);
    enemy->draw(screen, 0, 0);
    EXPECT_EQ(0x202020u, rgbAt(screen, 410, 300));
}

TEST_F(HitOverlayTest, OverlayFollowsTheCamera) {
    Object* ship = add(TYPE_SHIP, 1400.6f, 1300.2f, 20, makeImage(40, 40, 0x202020FF));
    ship->health = 50;
    ship->hitFlash = true;
    ship->draw(screen, 1000, 1000);
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 410, 300));
    EXPECT_EQ(0xFFFFFFu, rgbAt(screen, 419, 281));
}

TEST_F(HitOverlayTest, WhoShowsItAndWhoClearsTheFlag) {
    const struct {
        int type;
        bool overlay;
        bool flagAfter;
    } cases[] = {
        {TYPE_SHIP, true, false},    {TYPE_LEFT_HOOK, true, false}, {TYPE_ENEMY, true, false},
        {TYPE_MINE, true, false},    {TYPE_EXPLODING, true, false}, {TYPE_NODE, false, false},
        {TYPE_PLANET, false, false}, {TYPE_SUN, false, false},      {TYPE_BLACK_HOLE, false, true},
        {TYPE_BULLET, false, true},  {TYPE_SHREDDER, false, true},  {TYPE_BFG, false, true},
    };
    shredder = makeImage(4, 4, 0x202020FF);
    bfgshot = makeImage(4, 4, 0x202020FF);
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        Object* o = add(c.type, 400, 300, 20, makeImage(40, 40, 0x202020FF));
        o->hitFlash = true;
        o->draw(screen, 0, 0);
        SDL_Rect shield = {380, 280, 40, 40};
        EXPECT_EQ(c.overlay, countColour(screen, shield, 0xFFFFFF) > 0) << "type " << c.type;
        EXPECT_EQ(c.flagAfter, o->hitFlash) << "type " << c.type;
    }
}

// The shipped flash image, as the game scales it (without smoothing) for
// bodies from the smallest, a hook of radius 8, to the dreadnought's 40: a
// closed bright ring at the edge, and the middle of the hull left as it is,
// so that bodies pressed together still read as separate bodies.
class ShippedHitFlashTest : public RenderTest {};

TEST_F(ShippedHitFlashTest, RingAtTheEdgeAndTheHullClearInside) {
    const Uint32 hull = 0x202020;
    for (int radius : {8, 10, 15, 18, 22, 26, 32, 40}) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        SDL_FillRect(screen, nullptr, 0);
        Object* o = add(TYPE_SHIP, 400, 300, radius, makeImage(2 * radius, 2 * radius, 0x202020FF));
        o->health = 1000;  // green
        o->hitFlash = true;
        o->draw(screen, 0, 0);
        // Inside half the radius the hull shows nearly untouched.
        int inside = 0, tinted = 0;
        for (int y = 300 - radius; y < 300 + radius; y++)
            for (int x = 400 - radius; x < 400 + radius; x++) {
                if (std::hypot(x + 0.5 - 400, y + 0.5 - 300) >= radius * 0.45) continue;
                inside++;
                const Uint32 got = rgbAt(screen, x, y);
                tinted += ((got >> 8) & 0xFF) > (hull & 0xFF) + 16;
            }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(0, tinted) << "of " << inside;
        // Every ray from the centre crosses a bright green rim between 0.6
        // and 1.0 radii: the ring has no gap.
        int gaps = 0;
        for (int k = 0; k < 72; k++) {
            const double a = k * M_PI / 36;
            bool rim = false;
            for (double d = 0.6 * radius; d < radius && !rim; d += 0.25) {
                const Uint32 got = rgbAt(screen, static_cast<int>(400 + d * std::cos(a)),
                                         static_cast<int>(300 + d * std::sin(a)));
                rim = ((got >> 8) & 0xFF) >= 0xC0 && ((got >> 16) & 0xFF) < 0x40;
            }
            gaps += !rim;
        }
        EXPECT_EQ(0, gaps);
    }
}

}  // namespace
