#include "render/black_hole_lens.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/object.h"
#include "game/startup.h"
#include "support/render_support.h"

namespace {

TEST(LensMapTest, EndpointsOfTheRing) {
    const float radius = 5;
    std::unique_ptr<int[]> map(buildLensMap(radius));
    const int n = 30;
    const int m = 15;
    ASSERT_EQ(n, lensSize(radius));
    auto entry = [&](int dx, int dy) { return map[(dx + m) + n * (dy + m)]; };
    auto self = [&](int dx, int dy) { return (dx + m) + n * (dy + m); };
    const int centre = m + n * m;

    // At one radius the ring shows the centre.
    const int onRadius[][2] = {{3, 4}, {-4, 3}, {5, 0}, {0, -5}, {-3, -4}};
    for (const auto& p : onRadius) EXPECT_EQ(centre, entry(p[0], p[1])) << p[0] << "," << p[1];
    // Inside the radius and from three radii out every pixel is itself.
    const int unmoved[][2] = {{0, 0},   {2, 2},   {-3, -3}, {4, 2},     {9, 12},
                              {-15, 0}, {0, -15}, {12, -9}, {-15, -15}, {14, 14}};
    for (const auto& p : unmoved)
        EXPECT_EQ(self(p[0], p[1]), entry(p[0], p[1])) << p[0] << "," << p[1];
    // In between: (10, 0) shows the pixel 8.75 out along the same ray.
    EXPECT_EQ(self(8, 0), entry(10, 0));
    // Along a ray the source moves outward from the centre to the pixel itself.
    int last = -1;
    for (int dx = 5; dx < 15; dx++) {
        const int source = entry(dx, 0) - centre;
        EXPECT_GE(source, last) << dx;
        EXPECT_LE(source, dx) << dx;
        last = source;
    }
}

TEST(LensMapTest, EverySourceLiesInTheSquare) {
    for (float radius : {1.0f, 10.4f, 33.3f, 50.0f}) {
        const int n = lensSize(radius);
        std::unique_ptr<int[]> map(buildLensMap(radius));
        for (int k = 0; k < n * n; k++) {
            ASSERT_GE(map[k], 0) << radius;
            ASSERT_LT(map[k], n * n) << radius;
        }
    }
    EXPECT_EQ(nullptr, buildLensMap(0.1f));
}

// The lens drawn the plain way, with two fresh surfaces per draw, on a copy of
// the screen: what the game's draw must match pixel for pixel.
void drawLensWithFreshSurfaces(SDL_Surface* target, const Object* hole, int sx, int sy) {
    const int n = lensSize(hole->radius);
    const int m = n / 2;
    std::unique_ptr<int[]> map(buildLensMap(hole->radius));
    const SDL_PixelFormat* f = target->format;
    SDL_Surface* a = SDL_CreateRGBSurface(0, n, n, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_Surface* b = SDL_CreateRGBSurface(0, n, n, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_Rect square = {static_cast<Sint16>(sx - m), static_cast<Sint16>(sy - m),
                       static_cast<Uint16>(n), static_cast<Uint16>(n)};
    SDL_BlitSurface(target, &square, a, nullptr);
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + j * b->pitch);
            row[i] = static_cast<Uint32*>(a->pixels)[map[i + n * j]];
        }
    }
    SDL_FreeSurface(a);
    filledCircleColor(b, m, m, static_cast<Sint16>(hole->radius), 0x000000FF);
    SDL_Rect to = {static_cast<Sint16>(sx - m), static_cast<Sint16>(sy - m), 0, 0};
    SDL_BlitSurface(b, nullptr, target, &to);
    SDL_FreeSurface(b);
}

class BlackHoleLensTest : public RenderTest {
protected:
    // Every pixel its own colour.
    void paintPattern(int seed) {
        SDL_LockSurface(screen);
        for (int y = 0; y < 600; y++) {
            Uint32* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < 800; x++) {
                row[x] = SDL_MapRGB(screen->format, (x + seed) & 0xFF, (y * 3 + seed) & 0xFF,
                                    ((x >> 8) | (y >> 8) << 3) * 16 + seed % 7);
            }
        }
        SDL_UnlockSurface(screen);
    }

    SDL_Surface* copyOfScreen() {
        const SDL_PixelFormat* f = screen->format;
        SDL_Surface* copy = SDL_CreateRGBSurface(0, 800, 600, 32, f->Rmask, f->Gmask, f->Bmask, 0);
        SDL_BlitSurface(screen, nullptr, copy, nullptr);
        return copy;
    }
};

TEST_F(BlackHoleLensTest, BendsTheScreenAroundABlackCore) {
    paintPattern(0);
    const std::vector<Uint32> before = pixelsOf(screen);
    Object* hole = add(TYPE_BLACK_HOLE, 400.5f, 300.5f, 10);
    hole->draw(screen, 0, 0);
    const int n = 60;
    const int m = 30;
    // Ring pixels show the pixel their table entry names; the rest of the
    // square is unchanged but for the core.
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            const int source = hole->lensMap[i + n * j];
            const int x = 400 - m + i;
            const int y = 300 - m + j;
            const double d = hypot(i - m, j - m);
            if (d <= 11) continue;  // the core's edge
            const Uint32 want = before[(400 - m + source % n) + 800 * (300 - m + source / n)];
            ASSERT_EQ(want, rgbAt(screen, x, y)) << i << "," << j;
        }
    }
    EXPECT_EQ(0u, rgbAt(screen, 400, 300));
    EXPECT_EQ(0u, rgbAt(screen, 409, 300));
    EXPECT_EQ(before[369 + 800 * 300], rgbAt(screen, 369, 300));  // just outside the square

    // Built once: the next draw uses the same table.
    const int* table = hole->lensMap;
    hole->draw(screen, 0, 0);
    EXPECT_EQ(table, hole->lensMap);
}

TEST_F(BlackHoleLensTest, WhatTheRingBendsInFromOffScreenIsBlack) {
    // The centre lies off screen: the ring's inner part shows pixels from
    // beyond the left edge.
    Object* hole = add(TYPE_BLACK_HOLE, -15, 300, 10);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    hole->draw(screen, 0, 0);
    EXPECT_EQ(0u, rgbAt(screen, 0, 300));
    EXPECT_EQ(0u, rgbAt(screen, 2, 300));
    EXPECT_EQ(0xFFFFFFu, rgbAt(screen, 8, 300));
    EXPECT_EQ(0xFFFFFFu, rgbAt(screen, 20, 300));  // beyond three radii
}

// The pictures of a lens draw are kept between draws; whatever was drawn
// before, the pixels must be those of two fresh surfaces.
TEST_F(BlackHoleLensTest, KeptPicturesDrawTheSameAsFreshOnes) {
    const struct {
        float x, y, radius;
    } draws[] = {
        {400, 300, 20},                     // fills the kept pictures
        {10, 300, 20},                      // partly off the left edge
        {-15, 300, 20},                     // centre off screen: black comes into the ring
        {400, 300, 20},    {400, 612, 20},  // below the bottom edge
        {400, 300, 10},                     // smaller
        {790, 595, 20},                     // off two edges
        {-50, -40, 25},                     // mostly off screen
        {300, 200, 33.3f}, {300, 200, 20},
    };
    int seed = 0;
    for (const auto& d : draws) {
        paintPattern(seed += 13);
        SDL_Surface* expected = copyOfScreen();
        Object* hole = add(TYPE_BLACK_HOLE, d.x, d.y, d.radius);
        hole->draw(screen, 0, 0);
        drawLensWithFreshSurfaces(expected, hole, static_cast<int>(d.x), static_cast<int>(d.y));
        EXPECT_EQ(pixelsOf(expected), pixelsOf(screen))
            << "hole at (" << d.x << ", " << d.y << ") radius " << d.radius;
        SDL_FreeSurface(expected);
    }
}

}  // namespace
