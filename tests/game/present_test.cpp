/*
 * Checks how the game's picture reaches a window that is a whole number of times larger, and how
 * pointer positions come back from it. Plain tests cover the pixel copying and the choice of scale
 * on their own; the fixture then starts the game at scale 2 and compares the picture with the
 * video surface. A pattern computed from x and y fills the picture, so a pixel copied from the
 * wrong place shows as a wrong value.
 */
#include "game/present.h"

#include <gtest/gtest.h>

#include "core/screen_size.h"
#include "game/options.h"
#include "game/startup.h"
#include "game/volume.h"
#include "support/headless_game.h"

namespace {

// Rows are pitch bytes apart, which can be more than width times 4, so the row is found in bytes
// before the cast. Works for 32-bit surfaces only and checks no bounds.
Uint32 pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

void setPixel(SDL_Surface* s, int x, int y, Uint32 value) {
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = value;
}

// A picture where every pixel is different.
void fillPattern(SDL_Surface* s) {
    // At 800x600 the last pixel gets 799 * 7919 + 599 * 104729 = 69059952, more than 24 bits hold,
    // so comparisons cover the top byte too.
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            setPixel(s, x, y, static_cast<Uint32>(x * 7919 + y * 104729));
}

TEST(PresentTest, ScalingRepeatsEveryPixel) {
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        SDL_Surface* from =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 3, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        // Wider than needed: the rows' pitch differs from the picture's.
        SDL_Surface* to =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 5 * n + 3, 3 * n, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        fillPattern(from);
        // Marks the column just right of the picture as a guard. For n = 2 the picture fills
        // columns 0 to 9 of 13, and column 10 must keep this value.
        for (int y = 0; y < to->h; y++) setPixel(to, 5 * n, y, 0xABCDEF);
        scalePicture(from, to, n);
        for (int y = 0; y < to->h; y++) {
            for (int x = 0; x < 5 * n; x++) ASSERT_EQ(pixel(from, x / n, y / n), pixel(to, x, y));
            ASSERT_EQ(0xABCDEFu, pixel(to, 5 * n, y)) << "written past the picture";
        }
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
    }
}

TEST(PresentTest, LargestScaleThatFits) {
    struct Case {
        int w, h, scale;
    };
    // The smaller of the two ratios decides, rounded down: 2560 / 800 is 3.2 but 1440 / 600 is
    // 2.4, giving 2. One pixel less than 1600 drops to 1, and sizes too small for the picture,
    // even 0, still give 1.
    const Case cases[] = {{2560, 1440, 2}, {1920, 1080, 1}, {1600, 1200, 2}, {1599, 1200, 1},
                          {3840, 2160, 3}, {5120, 2880, 4}, {640, 480, 1},   {0, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(c.scale, largestScaleThatFits(c.w, c.h)) << c.w;
}

// The game at scale 2 under the dummy driver: a window twice as large, the
// picture shown pixel for pixel, the pointer mapped back.
class ScaledGameTest : public HeadlessGame {
protected:
    void SetUp() override {
        // Must be set before the base class starts the game, which takes its scale from here.
        options.scale = 2;
        HeadlessGame::SetUp();
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        // The options are global, so the defaults are put back for the tests that follow.
        options = GameOptions();
    }
};

TEST_F(ScaledGameTest, PresentShowsThePictureTwiceAsLarge) {
    if (sdl12Compat()) GTEST_SKIP() << "sdl12-compat scales the window itself";
    SDL_Surface* video = SDL_GetVideoSurface();
    ASSERT_EQ(2, presentScale);
    ASSERT_EQ(2 * SCREEN_WIDTH, video->w);
    ASSERT_EQ(2 * SCREEN_HEIGHT, video->h);
    ASSERT_EQ(SCREEN_WIDTH, screen->w);
    ASSERT_EQ(SCREEN_HEIGHT, screen->h);
    fillPattern(screen);
    presentScreen();
    // Both steps are odd, so the samples fall on even and odd window positions, that is on both
    // halves of a doubled pixel.
    for (int y = 0; y < video->h; y += 37)
        for (int x = 0; x < video->w; x += 13)
            ASSERT_EQ(pixel(screen, x / 2, y / 2), pixel(video, x, y)) << x << "," << y;

    // Halving rounds down: 1599 becomes 799, the last column, and 801 becomes 400.
    SDL_Event click;
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.x = 1599;
    click.button.y = 801;
    mapPointerToPicture(&click);
    EXPECT_EQ(799, click.button.x);
    EXPECT_EQ(400, click.button.y);
    SDL_Event motion;
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 3;
    motion.motion.y = 1198;
    mapPointerToPicture(&motion);
    EXPECT_EQ(1, motion.motion.x);
    EXPECT_EQ(599, motion.motion.y);
}

// The volume sign is laid over the picture for the flip only: the picture
// itself, which a pause shows again and again, keeps no trace of it.
TEST_F(ScaledGameTest, VolumeSignIsShownButNotKept) {
    if (sdl12Compat()) GTEST_SKIP() << "sdl12-compat scales the window itself";
    SDL_Surface* video = SDL_GetVideoSurface();
    fillPattern(screen);
    SDL_Event key;
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_MINUS;
    ASSERT_TRUE(handleVolumeKey(key, SDL_GetTicks()));
    presentScreen();
    const SDL_Rect a = volumeSignArea();
    // Counts sign pixels by comparing the window at doubled coordinates with the untouched
    // picture.
    int changed = 0;
    for (int y = a.y; y < a.y + a.h; y++) {
        for (int x = a.x; x < a.x + a.w; x++) {
            ASSERT_EQ(static_cast<Uint32>(x * 7919 + y * 104729), pixel(screen, x, y));
            if (pixel(video, 2 * x, 2 * y) != pixel(screen, x, y)) changed++;
        }
    }
    EXPECT_GT(changed, a.w * a.h / 2) << "no sign on the window";
    startVolumes(100, 100);
}

}  // namespace
