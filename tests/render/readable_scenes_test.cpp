// Whole frames drawn with the shipped art, for what a player must be able to
// read in them: how far a sun reaches, what lies under the HUD plates, four
// enemies touching each other while hit, the frame under the pause sign.
//
// With TETHERSHIP_SCENE_SHOTS set to a folder each test also saves the
// frame it judged there as <scene>.bmp (tools/take_screenshots.py --scenes).
#include <SDL/SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "assets/images.h"
#include "content/map_file.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/pause.h"
#include "game/startup.h"
#include "player/controls.h"
#include "render/frame_draw.h"
#include "support/render_support.h"

namespace {

// The largest change of one channel between two 0xRRGGBB colours.
int change(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// The ship at the centre of the screen (world 1000, 1000 is screen 400, 300),
// standing still, with the shipped tuning and ship image; bodies come from a
// map text, as a level makes them.
class ReadableSceneTest : public RenderTest {
protected:
    SDL_Surface* before = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        loadTuningData();
        tethership::srand(77);
        shipSprite = loadImage("sprites/ship1.png");
        spawnX = 1000;
        spawnY = 1000;
        difficulty = 0;
        assembleShip();
        ship->flame->hidden = true;  // the Halo shows no flame
        pointerX = 60;
        pointerY = 540;
    }

    void TearDown() override {
        if (before) SDL_FreeSurface(before);
        RenderTest::TearDown();
        freeMapImages();
        SDL_FreeSurface(shipSprite);
        shipSprite = nullptr;
    }

    void loadBodies(const std::string& text) {
        std::istringstream in(text);
        loadMap(in);
    }

    // Draws the frame and keeps a copy of it in before.
    void drawBefore() {
        drawFrame(screen);
        before = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    }

    // Saves the screen for the documentation when asked to.
    void keepShot(const char* scene) {
        const char* folder = getenv("TETHERSHIP_SCENE_SHOTS");
        if (!folder) return;
        const std::string path = std::string(folder) + "/" + scene + ".bmp";
        EXPECT_EQ(0, SDL_SaveBMP(screen, path.c_str())) << path;
    }

    // Points of a ring of radius r around (cx, cy), every 10 degrees, that lie
    // on the screen away from the HUD corner.
    template <typename Check>
    int countRing(float cx, float cy, float r, Check check) {
        int n = 0;
        for (int k = 0; k < 36; k++) {
            const int x = static_cast<int>(cx + r * std::cos(k * M_PI / 18));
            const int y = static_cast<int>(cy + r * std::sin(k * M_PI / 18));
            if (x < 0 || y < 0 || x >= 800 || y >= 600 || (x >= 395 && y >= 395)) continue;
            n += check(x, y) ? 1 : 0;
        }
        return n;
    }
};

// A sun 330 px right of the ship, radius 80: its disc starts 250 px away,
// but its drawn reach comes much closer. Frames without and with the sun.
TEST_F(ReadableSceneTest, SunShowsItsReachWellBeyondItsDisc) {
    drawBefore();
    loadBodies("sun 1330 1000 2e11 80\n");
    drawFrame(screen);
    keepShot("sun-approaching");
    const float cx = 730, cy = 300;
    // Reddened all round at 2.5 radii (120 px beyond the disc)...
    const int reddened = countRing(cx, cy, 2.5f * 80, [this](int x, int y) {
        const Uint32 now = rgbAt(screen, x, y), was = rgbAt(before, x, y);
        return ((now >> 16) & 0xFF) >= ((was >> 16) & 0xFF) + 12;
    });
    const int onScreen = countRing(cx, cy, 2.5f * 80, [](int, int) { return true; });
    ASSERT_GT(onScreen, 10);
    EXPECT_EQ(onScreen, reddened);
    // ...and untouched beyond its ring: the reach has an edge a player can read.
    const int beyond = countRing(cx, cy, 3.4f * 80, [this](int x, int y) {
        return rgbAt(screen, x, y) != rgbAt(before, x, y);
    });
    EXPECT_EQ(0, beyond);
}

// A sun under the HULL plate, an enemy under the FOES plate and a planet
// under the radar: the frame with them differs clearly from the frame
// without, over most of each plate.
TEST_F(ReadableSceneTest, WhatLiesUnderTheHudShowsThroughIt) {
    drawBefore();
    loadBodies(
        "sun 1040 1140 2e11 60\n"
        "enemy5 1021 1254 0 0 0\n"
        "planet 1260 1140 1e12 50\n");
    numEnemies = 12;
    ship->health = 734;
    drawFrame(screen);
    keepShot("hud-over-sun");
    // The HULL plate, left of the digits (its caption and glass), and the
    // radar's face over the sun's reach.
    const struct {
        const char* area;
        SDL_Rect rect;
    } areas[] = {{"hull plate", {401, 416, 40, 26}},
                 {"foes plate", {401, 541, 40, 26}},
                 {"radar face", {640, 420, 40, 40}}};
    for (const auto& a : areas) {
        int shown = 0, total = 0;
        for (int y = a.rect.y; y < a.rect.y + a.rect.h; y++)
            for (int x = a.rect.x; x < a.rect.x + a.rect.w; x++, total++)
                shown += change(rgbAt(screen, x, y), rgbAt(before, x, y)) >= 40;
        EXPECT_GT(shown, total * 6 / 10) << a.area << ": " << shown << " of " << total;
    }
}

// Four enemies in a square, each touching two others, all hit in this frame.
// The middle of every hull looks as it does without the flash, and the flash
// shows as a ring at each hull's edge.
TEST_F(ReadableSceneTest, FourEnemiesTouchingWhileHitStayFourEnemies) {
    loadBodies(
        "enemy4 880 860 0 0 0\n"
        "enemy9 924 860 0 0 0\n"
        "enemy9 880 904 0 0 0\n"
        "enemy4 924 904 0 0 0\n");
    drawBefore();
    for (Object* o : drawables)
        if (o->type == TYPE_ENEMY) o->hitFlash = true;
    drawFrame(screen);
    keepShot("four-enemies-hit");
    int enemies = 0;
    for (Object* o : drawables) {
        if (o->type != TYPE_ENEMY) continue;
        enemies++;
        const int cx = static_cast<int>(o->x) - camX, cy = static_cast<int>(o->y) - camY;
        const int r = static_cast<int>(o->radius);
        int inner = 0, innerSame = 0;
        for (int y = cy - r / 2; y <= cy + r / 2; y++)
            for (int x = cx - r / 2; x <= cx + r / 2; x++) {
                if (std::hypot(x - cx, y - cy) > r / 2.0) continue;
                inner++;
                innerSame += change(rgbAt(screen, x, y), rgbAt(before, x, y)) <= 8;
            }
        EXPECT_GE(innerSame, inner * 9 / 10) << "enemy at " << o->x << ", " << o->y;
        const int rim = countRing(cx, cy, 0.88f * r, [this](int x, int y) {
            const Uint32 now = rgbAt(screen, x, y);
            return ((now >> 8) & 0xFF) >= 200 && change(now, rgbAt(before, x, y)) >= 40;
        });
        EXPECT_GE(rim, 30) << "enemy at " << o->x << ", " << o->y;
    }
    EXPECT_EQ(4, enemies);
}

// The pause sign over a frame leaves the ship and the screen around it as
// they were, and still says PAUSED somewhere.
TEST_F(ReadableSceneTest, PauseSignLeavesTheShipAndItsSurroundingsInSight) {
    loadBodies("sun 1330 1060 2e11 80\nenemy6 850 1120 0 0 0\nenemy5 760 860 0 0 0\n");
    numEnemies = 2;
    drawBefore();
    drawPauseSign(screen);
    keepShot("paused");
    const SDL_Rect middle = {100, 100, 600, 380};
    EXPECT_TRUE(pixelsOf(screen, middle) == pixelsOf(before, middle));
    int changed = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) changed += rgbAt(screen, x, y) != rgbAt(before, x, y);
    EXPECT_GT(changed, 5000);
    EXPECT_LT(changed, 800 * 600 / 8);
}

}  // namespace
