#include "render/hit_overlay.h"

#include <gtest/gtest.h>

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

}  // namespace
