#include "render/frame_draw.h"

#include <gtest/gtest.h>

#include "assets/images.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "player/controls.h"
#include "render/cursor.h"
#include "support/render_support.h"

namespace {

class FrameDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A cursor whose corner and centre differ.
        cursorImage = makeImage(21, 15, 0);
        setPixel(cursorImage, 0, 0, 0xFF0000FF);
        setPixel(cursorImage, 10, 7, 0xFFFFFFFF);
        cursorW = 21;
        cursorH = 15;
    }
};

TEST_F(FrameDrawTest, CursorIsCentredOnThePointer) {
    const struct { int x, y; } pointers[] = {{100, 50}, {0, 0}, {799, 599}, {500, 500}};
    for (const auto& p : pointers) {
        SDL_FillRect(screen, nullptr, 0);
        pointerX = p.x;
        pointerY = p.y;
        drawCursor(screen);
        EXPECT_EQ(0xFFFFFFu, rgbAt(screen, p.x, p.y));
        if (p.x >= 10 && p.y >= 7) {
            EXPECT_EQ(0xFF0000u, rgbAt(screen, p.x - 10, p.y - 7));
        }
        EXPECT_EQ(countLit(screen, wholeScreen()), p.x >= 10 && p.y >= 7 ? 2 : 1);
    }
}

// One frame: camera from the ship, clear, background, world, HUD, radar and
// cursor, each over the one before.
TEST_F(FrameDrawTest, EverythingInItsOrder) {
    for (int layer = 0; layer < 4; layer++) spaceLayers[layer] = makeImage(64, 64, 0);
    setPixel(spaceLayers[3], 5, 5, 0x202020FF);
    hudImage = makeImage(200, 200, 0x404040FF);
    radarImage = makeImage(200, 200, 0);
    ship = add(TYPE_SHIP, 1232.7f, 988.2f, 20, makeImage(20, 20, 0x0000FFFF));
    // An enemy half under the HUD panel.
    add(TYPE_ENEMY, 832 + 395, 688 + 450, 20, makeImage(40, 40, 0x00FF00FF));
    pointerX = 450;
    pointerY = 450;
    numEnemies = 1;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 9, 9, 9));

    drawFrame(screen);

    EXPECT_EQ(832, camX);
    EXPECT_EQ(688, camY);
    EXPECT_EQ(0x0000FFu, rgbAt(screen, 400, 300));  // the ship at the centre
    EXPECT_EQ(0x00FF00u, rgbAt(screen, 380, 450));  // the enemy beside the panel
    EXPECT_EQ(0x404040u, rgbAt(screen, 400, 450));  // and under it
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 694, 499));  // its blip on the radar
    EXPECT_EQ(0xFFFFFFu, rgbAt(screen, 450, 450));  // the cursor over the panel
    EXPECT_EQ(0u, rgbAt(screen, 100, 100));         // cleared
    // The background's dots lie under the world and around it.
    const int dotX = (5 - 832 / 8 % 64 + 64) % 64;
    const int dotY = (5 - 688 / 8 % 64 + 64) % 64;
    EXPECT_EQ(0x202020u, rgbAt(screen, dotX, dotY));
}

}  // namespace
