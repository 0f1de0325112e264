/*
 * Draws numbers and the whole HUD onto a test screen and reads the result back from its pixels.
 * The fixture gives each digit image its own colour, so readNumber can turn the colours met along
 * one row back into text. Two tests compare that text with the expected digits; the last swaps in
 * a lit panel and checks where it lands. drawHud takes only the surface, so ship, numEnemies and
 * hudImage must be set before it is called.
 */
#include "render/hud.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "assets/images.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "support/render_support.h"

namespace {

// Digit images of different widths and colours, so that the digits drawn can
// be read back from the screen.
class HudTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (int d = 0; d < 10; d++) digits[d] = makeImage(2 + d % 3, 5, colourOf(d));
        // Colour 0 keeps the panel from lighting pixels that readNumber would take for digits.
        hudImage = makeImage(200, 200, 0);
    }

    static Uint32 colourOf(int d) { return static_cast<Uint32>(0x10 + 0x10 * d) << 24 | 0x8080FF; }

    // The digits drawn from (x, y), left to right.
    std::string readNumber(int x, int y) {
        std::string text;
        for (;;) {
            const Uint32 rgb = rgbAt(screen, x, y + 2);
            if (rgb == 0) return text;
            // The red byte is 0x10 times one more than the digit: 0x40 gives 4 - 1 = 3.
            const int d = static_cast<int>(rgb >> 16) / 0x10 - 1;
            EXPECT_EQ(colourOf(d) >> 8, rgb);
            text += static_cast<char>('0' + d);
            x += digits[d]->w;
        }
    }
};

TEST_F(HudTest, NumbersInDecimalWithoutPadding) {
    const struct {
        int value;
        const char* shown;
    } cases[] = {{1000, "1000"},
                 {0, "0"},
                 {7, "7"},
                 {10, "10"},
                 {99, "99"},
                 {100, "100"},
                 {1234567, "1234567"},
                 {INT_MAX, "2147483647"},
                 {-5, ""},
                 {-1, ""},
                 {INT_MIN, ""}};
    for (const auto& c : cases) {
        // Without this, the end of the 1000 drawn first would be read after the 0 that follows.
        SDL_FillRect(screen, nullptr, 0);
        drawNumber(screen, 100, 50, c.value);
        EXPECT_EQ(c.shown, readNumber(100, 50)) << c.value;
        // An empty text only proves the first sampled pixel dark, so the whole screen is counted
        // too.
        if (c.value < 0) {
            EXPECT_EQ(0, countLit(screen, wholeScreen())) << c.value;
        }
    }
}

TEST_F(HudTest, HealthAndEnemiesLeft) {
    const struct {
        int type;
        float health;
        int enemies;
        const char* healthShown;
        const char* enemiesShown;
    } cases[] = {
        {TYPE_SHIP, 1000, 12, "1000", "12"},
        {TYPE_SHIP, 7.9f, 0, "7", "0"},
        {TYPE_SHIP, 0.5f, 3, "0", "3"},
        {TYPE_EXPLODING, 5.5f, 1, "0", "1"},  // the clock is not health
        {TYPE_EXPLODING, 9.99999f, 2, "0", "2"},
    };
    ship = add(TYPE_SHIP, 1000, 1000, 20);
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        ship->type = c.type;
        ship->health = c.health;
        numEnemies = c.enemies;
        drawHud(screen);
        EXPECT_EQ(c.healthShown, readNumber(445, 420)) << c.health;
        EXPECT_EQ(c.enemiesShown, readNumber(445, 545)) << c.enemies;
    }
}

TEST_F(HudTest, PanelAtItsCorner) {
    hudImage = makeImage(200, 200, 0x404040FF);
    ship = add(TYPE_SHIP, 1000, 1000, 20);
    drawHud(screen);
    SDL_Rect panel = {395, 395, 200, 200};
    // Equal counts mean that no pixel outside the panel is lit.
    EXPECT_EQ(countLit(screen, wholeScreen()), countLit(screen, panel));
    EXPECT_EQ(0x404040u, rgbAt(screen, 395, 395));
    EXPECT_EQ(0x404040u, rgbAt(screen, 594, 594));
    EXPECT_EQ(0u, rgbAt(screen, 394, 395));
}

}  // namespace
