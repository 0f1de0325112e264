// How much of the play field the shipped HUD and radar art hide: every
// screen pixel that any of their images touches with a non-zero alpha,
// opaquely or see-through, counts as covered. The images are placed where the
// game blits them, with the widest figures the counters show.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/headless_game.h"

namespace {

const int SCREEN_W = 800, SCREEN_H = 600;
// At most a tenth of the screen.
const long COVERAGE_LIMIT = SCREEN_W * SCREEN_H / 10;

// Screen pixels touched by the art, one flag per pixel.
class CoverageMap {
public:
    std::vector<char> covered = std::vector<char>(SCREEN_W * SCREEN_H, 0);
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
                if ((pixels[col] & rgba.Amask) == 0) continue;
                if (sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H) continue;
                covered[sy * SCREEN_W + sx] = 1;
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
}

}  // namespace
