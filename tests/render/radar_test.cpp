#include "render/radar.h"

#include <gtest/gtest.h>

#include "assets/images.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "support/render_support.h"

namespace {

const Uint32 NONE = 1;  // no mark at all
const Uint32 RED = 0xFF0000;
const Uint32 GREEN = 0x00FF00;
const Uint32 YELLOW = 0xFFFF00;

// Anti-aliased green: no red or blue, mostly full green.
bool isGreen(Uint32 rgb) {
    return (rgb & 0xFF00FF) == 0 && (rgb >> 8) > 0xC0;
}

class RadarTest : public RenderTest {
protected:
    const SDL_Rect radar = {575, 375, 225, 225};
    void SetUp() override {
        RenderTest::SetUp();
        radarImage = makeImage(200, 200, 0);
        ship = add(TYPE_SHIP, 1000, 1000, 20);
    }
};

// An Object 320 px right of the ship and 160 px above it: blip centred at
// (695 + 10, 495 - 5).
TEST_F(RadarTest, MarksByType) {
    const struct {
        int type;
        Uint32 colour;
        int radius;  // 0 for the ring of a black hole
    } cases[] = {
        {TYPE_BLACK_HOLE, GREEN, 0}, {TYPE_NODE, YELLOW, 1},     {TYPE_ENEMY, RED, 3},
        {TYPE_PLANET, GREEN, 3},     {TYPE_SUN, GREEN, 3},       {TYPE_BULLET, RED, 1},
        {TYPE_LIGHTNING, RED, 1},    {TYPE_SHREDDER, RED, 1},    {TYPE_RAIL, RED, 1},
        {TYPE_BFG, RED, 1},          {TYPE_MINE, YELLOW, 1},     {TYPE_SHIP, NONE, 0},
        {TYPE_LEFT_HOOK, NONE, 0},   {TYPE_RIGHT_HOOK, NONE, 0}, {TYPE_TURRET, NONE, 0},
        {TYPE_EXPLODING, NONE, 0},   {TYPE_FLAME, NONE, 0},      {TYPE_DEAD, NONE, 0},
    };
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        Object* o = add(c.type, 1320, 840, 10);
        drawRadar(screen);
        drawables.remove(o);
        if (c.colour == NONE) {
            EXPECT_EQ(0, countLit(screen, radar)) << "type " << c.type;
        } else if (c.radius == 0) {
            // A green ring of radius 3: dark inside, green on the circle.
            EXPECT_EQ(0u, rgbAt(screen, 705, 490)) << "type " << c.type;
            EXPECT_TRUE(isGreen(rgbAt(screen, 708, 490))) << "type " << c.type;
            EXPECT_TRUE(isGreen(rgbAt(screen, 705, 487))) << "type " << c.type;
            EXPECT_EQ(0u, rgbAt(screen, 709, 490)) << "type " << c.type;
        } else {
            EXPECT_EQ(c.colour, rgbAt(screen, 705, 490)) << "type " << c.type;
            EXPECT_EQ(c.colour, rgbAt(screen, 705 + c.radius, 490)) << "type " << c.type;
            EXPECT_EQ(0u, rgbAt(screen, 705 + c.radius + 1, 490)) << "type " << c.type;
            EXPECT_EQ(0u, rgbAt(screen, 705, 490 - c.radius - 1)) << "type " << c.type;
        }
    }
}

TEST_F(RadarTest, EnemiesAndShotsGoOverNodesAndBlackHoles) {
    // Listed first, but drawn in the second walk.
    add(TYPE_ENEMY, 1320, 840, 10);
    add(TYPE_NODE, 1320, 840, 10);
    add(TYPE_BULLET, 680, 1160, 10);
    add(TYPE_BLACK_HOLE, 680, 1160 - 96, 10);  // its ring passes through the bullet
    drawRadar(screen);
    EXPECT_EQ(RED, rgbAt(screen, 705, 490));
    EXPECT_EQ(RED, rgbAt(screen, 685, 500));
}

TEST_F(RadarTest, FarEnemiesShowOnTheRim) {
    const struct {
        int type;
        float dx, dy;
        int x, y;    // where the mark is centred
        int radius;  // 5 for a far marker, 3 for an enemy's blip, 0 for nothing
    } cases[] = {
        {TYPE_ENEMY, 1920, 2560, 755, 575, 5},  // exactly 3200 away
        {TYPE_ENEMY, 3199, 0, 794, 495, 3},     // just inside: a blip
        {TYPE_ENEMY, -3200, 0, 595, 495, 5},
        {TYPE_ENEMY, -5000, -5000, 624, 424, 5},  // up left, on the rim
        {TYPE_ENEMY, 0, 4000, 695, 595, 5},       // straight below: bottom of the rim
        {TYPE_ENEMY, 0, -4000, 695, 395, 5},      // straight above: top of the rim
        {TYPE_MINE, 1920, 2560, 755, 575, 0},     // only enemies are shown far
        {TYPE_PLANET, -3200, 0, 595, 495, 0},
    };
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        Object* o = add(c.type, 1000 + c.dx, 1000 + c.dy, 10);
        drawRadar(screen);
        drawables.remove(o);
        const SDL_Rect around = {static_cast<Sint16>(c.x - 10), static_cast<Sint16>(c.y - 10), 21,
                                 21};
        if (c.radius == 0) {
            EXPECT_EQ(0, countLit(screen, around)) << c.dx << ", " << c.dy;
            continue;
        }
        EXPECT_EQ(RED, rgbAt(screen, c.x, c.y)) << c.dx << ", " << c.dy;
        EXPECT_EQ(RED, rgbAt(screen, c.x - c.radius, c.y)) << c.dx << ", " << c.dy;
        EXPECT_EQ(0u, rgbAt(screen, c.x - c.radius - 1, c.y)) << c.dx << ", " << c.dy;
    }
}

TEST_F(RadarTest, PanelAtItsCorner) {
    radarImage = makeImage(200, 200, 0x404040FF);
    drawRadar(screen);
    EXPECT_EQ(0x404040u, rgbAt(screen, 595, 395));
    EXPECT_EQ(0x404040u, rgbAt(screen, 794, 594));
    EXPECT_EQ(0u, rgbAt(screen, 594, 395));
}

}  // namespace
