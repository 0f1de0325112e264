// How much of the play field the shipped HUD and radar art cover and hide.
// Every screen pixel that any of their images touches with a non-zero alpha
// counts as covered; a pixel through which less than half of the light of
// what lies beneath still shows (the images' alphas laid over each other in
// the order the game blits them) counts as hidden. The images are placed where
// the game blits them, with the widest figures the counters show.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/headless_game.h"

namespace {

const int SCREEN_W = 800, SCREEN_H = 600;
// At most a tenth of the screen is covered...
const long COVERAGE_LIMIT = SCREEN_W * SCREEN_H / 10;
// ...and at most a sixtieth hidden: the plates are tinted glass, so a sun or
// an enemy under them stays in sight; only frames, captions and the digits
// themselves hide what is beneath. (Plates of dark, nearly opaque glass hid
// 38374 pixels, the radar's whole disc among them.)
const long HIDDEN_LIMIT = SCREEN_W * SCREEN_H / 60;

// Screen pixels touched by the art, one flag per pixel.
class CoverageMap {
public:
    std::vector<char> covered = std::vector<char>(SCREEN_W * SCREEN_H, 0);
    // Opacity of the art over each pixel, 0 (nothing) to 1 (opaque).
    std::vector<double> opacity = std::vector<double>(SCREEN_W * SCREEN_H, 0.0);
    std::vector<std::string> problems;

    // Marks the non-transparent pixels of the image at path blitted with its
    // top-left corner at (x, y); returns the image's width (0 when missing).
    int blit(const std::string& path, int x, int y) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            problems.push_back(path + ": " + IMG_GetError());
            return 0;
        }
        SDL_Surface* image = SDL_ConvertSurface(loaded, &rgba, SDL_SWSURFACE);
        SDL_FreeSurface(loaded);
        const int w = image->w;
        SDL_LockSurface(image);
        for (int row = 0; row < image->h; row++) {
            const Uint32* pixels =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                row * image->pitch);
            for (int col = 0; col < w; col++) {
                const int sx = x + col, sy = y + row;
                const Uint32 alpha = (pixels[col] & rgba.Amask) >> rgba.Ashift;
                if (alpha == 0) continue;
                if (sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H) continue;
                covered[sy * SCREEN_W + sx] = 1;
                double& o = opacity[sy * SCREEN_W + sx];
                o = 1.0 - (1.0 - o) * (1.0 - alpha / 255.0);
            }
        }
        SDL_UnlockSurface(image);
        SDL_FreeSurface(image);
        return w;
    }

    // The digits of value drawn from (x, y) as the HUD draws them.
    void number(int x, int y, const std::string& value) {
        for (char d : value) x += blit(std::string("main/") + d + ".png", x, y);
    }

    long count() const {
        long n = 0;
        for (char c : covered) n += c;
        return n;
    }

    long countIn(int x0, int y0, int x1, int y1) const {
        long n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += covered[y * SCREEN_W + x];
        return n;
    }

    bool hidden(int x, int y) const { return opacity[y * SCREEN_W + x] > 0.5; }

    long hiddenCount() const {
        long n = 0;
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++) n += hidden(x, y);
        return n;
    }

    // Hidden pixels less than radius from (cx, cy).
    long hiddenWithin(int cx, int cy, double radius) const {
        long n = 0;
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < radius) n += hidden(x, y);
        return n;
    }

private:
    SDL_PixelFormat rgba = {nullptr, 32, 4, 0, 0, 0, 0, 0, 8, 16, 24,
                            0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 0, 255};
};

class HudCoverageTest : public HeadlessGame {};

TEST_F(HudCoverageTest, HudAndRadarCoverAtMostATenthOfTheScreen) {
    CoverageMap map;
    map.blit("main/HUD.png", 395, 395);
    map.blit("main/radar.png", 595, 395);
    // The widest figures: a full hull of 1000 (health never grows past it)
    // and a three-figure count of enemies; every digit shape is tried.
    for (const char* health : {"1000", "8888", "9999"}) map.number(445, 420, health);
    for (const char* foes : {"888", "999", "111"}) map.number(445, 545, foes);
    ASSERT_TRUE(map.problems.empty()) << map.problems.front();

    const long covered = map.count();
    printf("HUD and radar cover %ld of %d screen pixels (%.2f %%), limit %ld\n", covered,
           SCREEN_W * SCREEN_H, 100.0 * covered / (SCREEN_W * SCREEN_H), COVERAGE_LIMIT);
    EXPECT_LE(covered, COVERAGE_LIMIT);
    // Counting works: the radar's disc alone covers a good part of its square.
    EXPECT_GT(map.countIn(595, 395, 795, 595), 20000);

    const long hidden = map.hiddenCount();
    printf("of these, %ld hide what lies beneath (%.2f %% of the screen), limit %ld\n", hidden,
           100.0 * hidden / (SCREEN_W * SCREEN_H), HIDDEN_LIMIT);
    EXPECT_LE(hidden, HIDDEN_LIMIT);
    // The lit segments of the digits are opaque, so the counters read over
    // anything: some pixels are hidden, at the readouts.
    EXPECT_GT(map.hiddenWithin(445 + 32, 420 + 12, 40), 300);
    // The radar's face, inside its rim, lets what passes under it show: only
    // the small ring that marks the ship's place at its centre hides anything.
    const long underRadar = map.hiddenWithin(695, 495, 96);
    printf("hidden inside the radar's rim: %ld pixels\n", underRadar);
    EXPECT_LE(underRadar, map.hiddenWithin(695, 495, 5));
}

}  // namespace
