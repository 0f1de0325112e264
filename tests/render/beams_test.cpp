/*
 * Checks lightning bolts, rail beams and chains of links, first as geometry and then as pixels.
 * The trace functions hand their lines or points to a callback, so the plain tests can compare
 * plain numbers. The beam draw tests trace the same geometry again onto a second surface and
 * expect the screen to match it pixel for pixel. Bolts take numbers from a shared random
 * generator, so a test that compares two runs seeds both alike. Chain tests set the global
 * grapNumLinks before they draw.
 */
#include "render/beams.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/tuning_file.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "physics/spring.h"
#include "support/render_support.h"

namespace {

struct Line {
    float ax, ay, bx, by;
};

// Keeps the lines in the order they are emitted. The 0.3 and 20 must equal what the draw test
// passes to drawLightning, or the two bolts would differ.
std::vector<Line> boltLines(float x1, float y1, float x2, float y2) {
    std::vector<Line> lines;
    traceLightning(x1, y1, x2, y2, 0.3f, 20.0f, [&](float ax, float ay, float bx, float by) {
        lines.push_back({ax, ay, bx, by});
    });
    return lines;
}

TEST(LightningTest, SegmentsThenAClosingLineExactlyOnTheTarget) {
    tethership::srand(9);
    const std::vector<Line> lines = boltLines(100.5f, 100, 400, 250.25f);
    // The ends are about 335 apart and a segment gains at most 20, so at least 17 lines are
    // needed.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(100.5f, lines.front().ax);
    EXPECT_EQ(100.0f, lines.front().ay);
    EXPECT_EQ(400.0f, lines.back().bx);
    EXPECT_EQ(250.25f, lines.back().by);
    for (size_t k = 0; k < lines.size(); k++) {
        const Line& l = lines[k];
        const double length = hypot(l.bx - l.ax, l.by - l.ay);
        if (k + 1 < lines.size()) {
            EXPECT_NEAR(20.0, length, 1e-3) << k;
            EXPECT_EQ(l.bx, lines[k + 1].ax);
            EXPECT_EQ(l.by, lines[k + 1].ay);
            // Within 0.15 radians of the straight way to the target.
            const double toTarget = atan2(250.25 - l.ay, 400 - l.ax);
            // The angle is taken from the start of this segment, not of the bolt, so the path
            // keeps turning back to the target. The limit is half of the 0.3 passed in.
            EXPECT_LE(fabs(atan2(l.by - l.ay, l.bx - l.ax) - toTarget), 0.15 + 1e-6) << k;
        } else {
            EXPECT_LE(length, 20.0) << "closing line";
        }
    }
}

TEST(LightningTest, ShortBoltIsOneLineAndTakesNoRandomNumber) {
    // Lengths of exactly 20, about 10.3 and zero: the first pins the limit itself as still short.
    for (const Line& ends : {Line{0, 0, 12, 16}, Line{50, 50, 45, 41}, Line{3, 3, 3, 3}}) {
        tethership::srand(4);
        const int first = tethership::rand();
        tethership::srand(4);
        const std::vector<Line> lines = boltLines(ends.ax, ends.ay, ends.bx, ends.by);
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(ends.ax, lines[0].ax);
        EXPECT_EQ(ends.by, lines[0].by);
        // If the bolt had taken a number, this would be the second one after the seed.
        EXPECT_EQ(first, tethership::rand());
    }
}

TEST(RailTest, ThousandAndOnePointsStartingAtTheStartThenAboveIt) {
    std::vector<std::pair<float, float>> points;
    traceRailSpiral(120.5f, 300.25f, 620, 410, [&](float x, float y) { points.push_back({x, y}); });
    ASSERT_EQ(1001u, points.size());
    EXPECT_EQ(120.5f, points[0].first);
    EXPECT_EQ(300.25f, points[0].second);
    EXPECT_EQ(120.5f, points[1].first);
    // The spiral has a radius of 10 and starts straight up: 300.25 - 10 = 290.25.
    EXPECT_EQ(290.25f, points[1].second);
    // The last point plotted is one turn of the loop short of the end.
    EXPECT_NEAR(620.0, points.back().first, 12);
    EXPECT_NEAR(410.0, points.back().second, 12);
}

class BeamDrawTest : public RenderTest {
protected:
    // Uses the screen's own channel masks, so that equal colours give equal raw pixels. The caller
    // frees the surface.
    SDL_Surface* reference() {
        return SDL_CreateRGBSurface(0, 800, 600, 32, screen->format->Rmask, screen->format->Gmask,
                                    screen->format->Bmask, 0);
    }
};

TEST_F(BeamDrawTest, LightningDrawsItsLines) {
    tethership::srand(2);
    drawLightning(screen, 100.7f, 100.2f, 300, 200, 0x9999FFFF, 0.3f, 20.0f);
    SDL_Surface* expected = reference();
    // Same seed as before drawLightning, so the second trace repeats the bolt just drawn.
    tethership::srand(2);
    for (const Line& l : boltLines(100.7f, 100.2f, 300, 200)) {
        // Coordinates are cut off, not rounded: 100.7 becomes 100. Rounding here would shift lines
        // by a pixel.
        lineColor(expected, static_cast<Sint16>(l.ax), static_cast<Sint16>(l.ay),
                  static_cast<Sint16>(l.bx), static_cast<Sint16>(l.by), 0x9999FFFF);
    }
    EXPECT_EQ(pixelsOf(expected), pixelsOf(screen));
    EXPECT_EQ(0x9999FFu, rgbAt(screen, 300, 200));
    SDL_FreeSurface(expected);
}

TEST_F(BeamDrawTest, RailIsALineUnderItsSpiral) {
    drawRail(screen, 120.5f, 300.25f, 620, 410, 0x0000FFFF, 0xFF0000FF);
    SDL_Surface* expected = reference();
    lineColor(expected, 120, 300, 620, 410, 0x0000FFFF);
    traceRailSpiral(120.5f, 300.25f, 620, 410, [&](float x, float y) {
        pixelColor(expected, static_cast<Sint16>(x), static_cast<Sint16>(y), 0xFF0000FF);
    });
    EXPECT_EQ(pixelsOf(expected), pixelsOf(screen));
    // Line and spiral both cover the start pixel; red there shows that the spiral is drawn last.
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 120, 300));
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 120, 290));
    SDL_FreeSurface(expected);
}

// Runs of lit pixels along a row or a column.
int countRuns(SDL_Surface* s, int fixed, bool alongRow) {
    int runs = 0;
    bool inRun = false;
    for (int v = 0; v < (alongRow ? 800 : 600); v++) {
        const bool lit = (alongRow ? rgbAt(s, v, fixed) : rgbAt(s, fixed, v)) != 0;
        // A run counts at its first lit pixel, so dots that touch would count as one.
        if (lit && !inRun) runs++;
        inRun = lit;
    }
    return runs;
}

// A link image that is one opaque pixel in the middle of a transparent strip,
// so that every link blitted shows as a dot of its own.
class ChainTest : public BeamDrawTest {
protected:
    SDL_Surface* link = nullptr;
    void SetUp() override {
        BeamDrawTest::SetUp();
        link = makeImage(9, 3, 0);
        setPixel(link, 4, 1, 0xFFFFFFFF);
    }
    Object* end(float x, float y) { return add(TYPE_NODE, x, y, 1); }
};

TEST_F(ChainTest, LinkCountFollowsTheNumberOfLinks) {
    const struct {
        // The lengths give a step of 9 for the positive counts, which keeps the dots apart. A
        // fraction adds one more link: 76.5 / 8.5 = 9 apart, 9 dots. Zero and negative counts draw
        // nothing.
        float links;
        float length;
        int dots;
    } cases[] = {{8, 72, 8},      {8.5f, 76.5f, 9}, {3, 27, 3},
                 {0.5f, 4.5f, 1}, {0, 72, 0},       {-2, 72, 0}};
    for (const auto& c : cases) {
        grapNumLinks = c.links;
        SDL_FillRect(screen, nullptr, 0);
        drawChain(screen, link, 0, 0, end(100, 300), end(100 + c.length, 300));
        EXPECT_EQ(c.dots, countRuns(screen, 300, true)) << c.links << " links";
    }
}

TEST_F(ChainTest, LastLinkOfAWholeCountIsCentredOnTheEnd) {
    grapNumLinks = 8;
    // The camera offset of (1000, 2000) puts the ends at (100, 300) and (172, 300) on the screen.
    drawChain(screen, link, 1000, 2000, end(1100, 2300), end(1172, 2300));
    // Dots centred on a + k * step, k = 1..8: x = 109, 118, ..., 172.
    for (int k = 1; k <= 8; k++) EXPECT_NE(0u, rgbAt(screen, 100 + 9 * k, 300)) << k;
    // Neither k = 0, on the starting end, nor k = 9, past the far end, has a dot.
    EXPECT_EQ(0u, rgbAt(screen, 100, 300));
    EXPECT_EQ(0u, rgbAt(screen, 181, 300));
}

TEST_F(ChainTest, VerticalChainIsTurnedAQuarter) {
    grapNumLinks = 8;
    drawChain(screen, link, 0, 0, end(300, 100), end(300, 172));
    EXPECT_EQ(8, countRuns(screen, 300, false));
    // The same chain running upward, in another column so that the first need not be cleared.
    drawChain(screen, link, 0, 0, end(500, 172), end(500, 100));
    EXPECT_EQ(8, countRuns(screen, 500, false));
}

TEST_F(ChainTest, NoChainForZeroLength) {
    grapNumLinks = 8;
    // A solid link, so that even a single blit would light pixels.
    drawChain(screen, makeImage(8, 4, 0xFFFFFFFF), 0, 0, end(300, 300), end(300, 300));
    EXPECT_EQ(0, countLit(screen, wholeScreen()));
}

TEST_F(ChainTest, SpringAcrossTheWorldSeamIsNotDrawn) {
    grapNumLinks = 8;
    SDL_Surface* solid = makeImage(8, 4, 0xFFFFFFFF);
    // The limit is 1000 on either axis, in either direction, and not a distance: (-999, 999) is
    // about 1413 long and still drawn, while (30, 1200) fails on dy alone.
    const struct {
        float dx, dy;
        bool drawn;
    } cases[] = {{999, 0, true},    {1000, 0, false},  {-1000, 0, false}, {0, 999.9f, true},
                 {0, -1000, false}, {-999, 999, true}, {30, 1200, false}};
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        // With 8 links over 999 the step is about 125, so the first links land on the screen
        // whenever the chain is drawn.
        Spring spring(end(400, 300), end(400 + c.dx, 300 + c.dy), CHAIN_STIFFNESS, CHAIN_DAMPING);
        spring.draw(screen, solid, 0, 0);
        EXPECT_EQ(c.drawn, countLit(screen, wholeScreen()) > 0) << c.dx << ", " << c.dy;
    }
}

}  // namespace
