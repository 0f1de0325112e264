#include "render/background.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "assets/images.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "physics/torus.h"
#include "support/render_support.h"

namespace {

// Tiles that are transparent but for one dot at their top-left corner, one
// colour and size per layer, so every tile blitted shows where it went.
class BackgroundTest : public RenderTest {
protected:
    const int widths[4] = {100, 120, 64, 256};
    const int heights[4] = {80, 90, 64, 200};
    const Uint32 colours[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};

    void SetUp() override {
        RenderTest::SetUp();
        for (int layer = 0; layer < 4; layer++) {
            spaceLayers[layer] = makeImage(widths[layer], heights[layer], 0);
            setPixel(spaceLayers[layer], 0, 0, colours[layer]);
        }
        backx = 0;
        backy = 0;
    }

    // Checks the dots of a layer where its tile lattice, shifted by (-sx, -sy),
    // meets the screen, except where a nearer layer's dot lies on top (those
    // places are in claimed); returns how many it checked.
    int checkLattice(int layer, int sx, int sy, std::set<std::pair<int, int>>* claimed) {
        const int w = widths[layer];
        const int h = heights[layer];
        int count = 0;
        for (int y = ((-sy) % h + h) % h; y < 600; y += h) {
            for (int x = ((-sx) % w + w) % w; x < 800; x += w) {
                if (!claimed->insert({x, y}).second) continue;
                EXPECT_EQ(colours[layer] >> 8, rgbAt(screen, x, y))
                    << "layer " << layer << " at (" << x << ", " << y << ")";
                count++;
            }
        }
        return count;
    }
};

// Each layer moves at 1 / (1.5, 3, 5, 8) of the camera, and its tiles cover
// the whole screen whatever the sign of the camera.
TEST_F(BackgroundTest, LayersScrollAtTheirFactorsAndCoverTheScreen) {
    const struct {
        int camX, camY;
        float backx, backy;
    } cases[] = {{240, 120, 0, 0}, {-240, -120, 0, 0}, {-1760, 2120, 2000, -2000}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        camX = c.camX;
        camY = c.camY;
        backx = c.backx;
        backy = c.backy;
        drawBackground(screen);
        const int cx = c.camX + static_cast<int>(c.backx);
        const int cy = c.camY + static_cast<int>(c.backy);
        // Nearest layer first: where dots meet, layer 0 is on top.
        std::set<std::pair<int, int>> claimed;
        const int divisors[2][4] = {{3, 3, 5, 8}, {2, 1, 1, 1}};  // 1 / factor = b / a
        int dots = 0;
        for (int layer = 0; layer < 4; layer++) {
            const int a = divisors[0][layer];
            const int b = divisors[1][layer];
            const int seen = checkLattice(layer, cx * b / a, cy * b / a, &claimed);
            EXPECT_EQ(seen, countColour(screen, wholeScreen(), colours[layer] >> 8))
                << "layer " << layer;
            dots += seen;
        }
        EXPECT_EQ(dots, countLit(screen, wholeScreen()));
    }
}

TEST_F(BackgroundTest, FarthestLayerFirst) {
    camX = 0;
    camY = 0;
    drawBackground(screen);
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 0, 0));
}

// The ship crossing the world edge moves by worldW and backx by the same the
// other way: the background stays where it was.
TEST_F(BackgroundTest, NoJumpWhenTheShipWraps) {
    ship = add(TYPE_SHIP, 2010, 1330, 20);
    updateCamera();
    drawBackground(screen);
    const std::vector<Uint32> beforeWrap = pixelsOf(screen);

    ship->x -= worldW;
    backx += worldW;
    ship->y -= worldH;
    backy += worldH;
    SDL_FillRect(screen, nullptr, 0);
    updateCamera();
    drawBackground(screen);
    EXPECT_EQ(beforeWrap, pixelsOf(screen));

    // Without the offsets it would have jumped.
    backx = 0;
    backy = 0;
    SDL_FillRect(screen, nullptr, 0);
    drawBackground(screen);
    EXPECT_NE(beforeWrap, pixelsOf(screen));
}

// The cleared background of a frame is the clear and the four layers, whether
// it was blended anew or copied from a frame whose view stood still: a course
// of cameras that stops, moves by less than a tile step of the far layers, and
// comes back, over a screen that holds something else each time.
TEST_F(BackgroundTest, ClearedBackgroundIsTheClearAndTheLayers) {
    // Translucent stripes over the dots, so that blends show.
    for (int layer = 0; layer < 4; layer++) {
        for (int x = 1; x < widths[layer]; x += 3) {
            setPixel(spaceLayers[layer], x, x % heights[layer], 0x40C08000u | (x * 7 & 0xFF));
        }
    }
    const struct {
        int camX, camY;
    } course[] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {9, -4}, {9, -4},
                  {-300, 170}, {-300, 170}, {-300, 170}, {0, 0}, {0, 0}, {0, 0}};
    int step = 0;
    for (const auto& at : course) {
        camX = at.camX;
        camY = at.camY;
        SDL_FillRect(screen, nullptr, 0x00123456u + step);
        drawClearedBackground(screen);
        const std::vector<Uint32> drawn = pixelsOf(screen);
        SDL_FillRect(screen, nullptr, 0);
        drawBackground(screen);
        EXPECT_EQ(pixelsOf(screen), drawn) << "step " << step << " at (" << at.camX << ", "
                                           << at.camY << ")";
        step++;
    }
}

// A still view is copied, not blended again: a layer changed behind the
// background's back does not show until the copy is forgotten.
TEST_F(BackgroundTest, StillViewIsCopiedUntilForgotten) {
    camX = 40;
    camY = 30;
    drawClearedBackground(screen);
    drawClearedBackground(screen);
    const std::vector<Uint32> still = pixelsOf(screen);
    SDL_FillRect(spaceLayers[3], nullptr, SDL_MapRGBA(spaceLayers[3]->format, 9, 9, 9, 255));
    drawClearedBackground(screen);
    EXPECT_EQ(still, pixelsOf(screen));
    forgetBackground();
    drawClearedBackground(screen);
    EXPECT_NE(still, pixelsOf(screen));
}

}  // namespace
