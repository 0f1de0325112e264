/*
 * Checks Spring::update, which pulls or pushes two objects along the line between them. The force
 * is an elastic part, depending on the current length against restLength, plus a damping part,
 * depending on the change since lastLength. Each update stores the current length for the next
 * one, so the tests set restLength and lastLength by hand to isolate one part. Both ends receive
 * the same force with opposite signs, and a black hole at either end also shortens the rest
 * length.
 */
#include "physics/spring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/object.h"
#include "core/world_lists.h"

namespace {

// Makes an end at rest with no force on it, so whatever a test reads in fx and fy came from the
// spring. The spring works on the objects it was given, which therefore have to outlive it.
Object makeEnd(float x, float y, int type = TYPE_NODE) {
    return Object(10, 5, x, y, 0, 0, 0, 0, nullptr, type, 0, 100);
}

// The ends are 1990 - 10 = 1980 px apart on the plain line, while across the seam of a world 2000
// px wide it would be 20.
TEST(SpringTest, RestAndLastLengthStartAtThePlainDistance) {
    Object a(10, 5, 10, 1000, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 100);
    Object b(10, 5, 1990, 1000, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 100);
    // Not the short way across the seam: the constructor measures plainly.
    Spring s(&a, &b, 1.0f, 3.0f);
    EXPECT_EQ(1980.0f, s.restLength);
    EXPECT_EQ(1980.0f, s.lastLength);
    EXPECT_EQ(1.0f, s.stiffness);
    EXPECT_EQ(3.0f, s.damping);
}

TEST(SpringTest, FreshSpringBetweenStillEndsGivesNoForce) {
    Object a(10, 5, 100, 100, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 100);
    Object b(10, 5, 160, 180, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 100);
    Spring s(&a, &b, 1.0f, 3.0f);
    s.update(1);
    EXPECT_EQ(0.0f, a.fx);
    EXPECT_EQ(0.0f, a.fy);
    EXPECT_EQ(0.0f, b.fx);
    EXPECT_EQ(0.0f, b.fy);
    // A distance of 60 across and 80 down is 100 px. Since the constructor set both lengths to it,
    // neither the elastic nor the damping part has anything to act on.
    EXPECT_EQ(100.0f, s.lastLength);
}

// Rest length 100, stiffness 2, damping 3; the first end at the origin, the
// second on +x at `length`, which moved there from `lastLength`. A positive
// pull draws the first end toward +x (toward the second).
TEST(SpringTest, ElasticAndDampingForces) {
    // Below half the rest length the elastic part is switched off while damping goes on. So 40 px
    // after 42 gives (40 - 42) x 3 = -6 and no push, whereas 75 px gives 25 x 2 = 50 outward. When
    // both act they add: 2 x 3 + 12 x 2 = 30.
    const struct {
        const char* what;
        float length;
        float lastLength;
        float restLength;
        float pull;
    } cases[] = {
        {"at rest", 100, 100, 100, 0},
        {"10 px over rest: 10 x stiffness", 110, 110, 100, 20},
        {"0.75 of rest: pushed apart by 0.25 x rest x stiffness", 75, 75, 100, -50},
        {"half the rest length: nothing", 50, 50, 100, 0},
        {"less than half: nothing", 30, 30, 100, 0},
        {"stretching at 2 px/ms: 2 x damping", 102, 100, 102, 6},
        {"stretching over rest: damping plus elastic", 112, 110, 100, 6 + 24},
        {"shrinking at 2 px/ms below half the rest: damping only", 40, 42, 100, -6},
    };
    for (const auto& c : cases) {
        Object a = makeEnd(0, 500);
        Object b = makeEnd(c.length, 500);
        Spring s(&a, &b, 2.0f, 3.0f);
        // The constructor has just measured both lengths from the positions, so the row's values
        // must be written after it.
        s.restLength = c.restLength;
        s.lastLength = c.lastLength;
        s.update(1);
        EXPECT_FLOAT_EQ(c.pull, a.fx) << c.what;
        EXPECT_FLOAT_EQ(-c.pull, b.fx) << c.what;
        EXPECT_EQ(0.0f, a.fy) << c.what;
        EXPECT_EQ(c.length, s.lastLength) << c.what;
        EXPECT_EQ(c.restLength, s.restLength) << c.what;
    }
}

TEST(SpringTest, ForceActsAlongTheLineOfTheEnds) {
    Object a = makeEnd(0, 0);
    Object b = makeEnd(30, 40);  // 50 px away, rest 40: pull of 10
    // The constructor sets lastLength to 50, the present length, so no damping mixes into the
    // pull. The 10 px over rest split by the direction (0.6, 0.8) into 6 and 8.
    Spring s(&a, &b, 1.0f, 3.0f);
    s.restLength = 40;
    s.update(1);
    EXPECT_FLOAT_EQ(6.0f, a.fx);
    EXPECT_FLOAT_EQ(8.0f, a.fy);
    EXPECT_FLOAT_EQ(-6.0f, b.fx);
    EXPECT_FLOAT_EQ(-8.0f, b.fy);
}

// Each step of 1 ms takes 0.04 px off the rest length: 100 - 1000 x 0.04 = 60. The tolerance is
// wider after 3000 steps because the rounding of so many small subtractions adds up.
TEST(SpringTest, BlackHoleEndReelsTheChainInFortyPixelsPerSecond) {
    for (bool holeFirst : {true, false}) {
        Object hole = makeEnd(0, 0, TYPE_BLACK_HOLE);
        Object other = makeEnd(100, 0);
        Spring s(holeFirst ? &hole : &other, holeFirst ? &other : &hole, 1.0f, 3.0f);
        for (int step = 0; step < 1000; step++) s.update(1);
        EXPECT_NEAR(60.0f, s.restLength, 1e-3f) << holeFirst;
        // And it keeps shrinking past zero, with no lower bound.
        for (int step = 0; step < 2000; step++) s.update(1);
        EXPECT_NEAR(-20.0f, s.restLength, 1e-2f) << holeFirst;
    }
    // The planet is the counterexample: a heavy body alone does not reel anything in, so the rest
    // length stays exactly 100.
    Object a = makeEnd(0, 0, TYPE_PLANET);
    Object b = makeEnd(100, 0);
    Spring plain(&a, &b, 1.0f, 3.0f);
    for (int step = 0; step < 1000; step++) plain.update(1);
    EXPECT_EQ(100.0f, plain.restLength);
}

TEST(SpringTest, MeasuresTheShortWayAcrossTheSeam) {
    // These are globals that the spring reads to find the short way, and this test has no world
    // fixture to set them.
    worldW = 2000.0f;
    worldH = 2000.0f;
    const struct {
        float ax, ay, bx, by;
        // From x 10 to x 1990 the short way runs left through 0 and is 20 px long. With rest
        // length 10 and stiffness 1 the first end is pulled by 10 toward negative x, although the
        // second end has the larger coordinate.
        float fx, fy;  // force on the first end: a pull of 10 the short way
    } cases[] = {
        {10, 500, 1990, 500, -10, 0},
        {1990, 500, 10, 500, 10, 0},
        {500, 5, 500, 1985, 0, -10},
        {500, 1985, 500, 5, 0, 10},
    };
    for (const auto& c : cases) {
        Object a = makeEnd(c.ax, c.ay);
        Object b = makeEnd(c.bx, c.by);
        Spring s(&a, &b, 1.0f, 3.0f);
        s.restLength = 10;
        s.lastLength = 20;  // held still at 20 px across the seam
        s.update(1);
        EXPECT_FLOAT_EQ(c.fx, a.fx) << c.ax << "," << c.ay;
        EXPECT_FLOAT_EQ(c.fy, a.fy) << c.ax << "," << c.ay;
        EXPECT_FLOAT_EQ(-c.fx, b.fx);
        EXPECT_FLOAT_EQ(-c.fy, b.fy);
        EXPECT_FLOAT_EQ(20.0f, s.lastLength);
    }
}

// With both ends on one point there is no direction, and dividing by the length would give a value
// that is not a number. The length must be recorded even so.
TEST(SpringTest, CoincidingEndsGiveNoForceAndRecordTheirLength) {
    Object a = makeEnd(300, 300);
    Object b = makeEnd(300, 300);
    Spring s(&a, &b, 1.0f, 3.0f);
    s.restLength = 50;
    s.lastLength = 5;
    s.update(1);
    EXPECT_EQ(0.0f, a.fx);
    EXPECT_EQ(0.0f, a.fy);
    EXPECT_EQ(0.0f, b.fx);
    EXPECT_EQ(0.0f, b.fy);
    EXPECT_EQ(0.0f, s.lastLength);
    // Moving apart again: the damping sees the 3 px from 0, not from 5.
    b.x = 303;
    s.update(1);
    // (3 - 0) x 3 = 9. A stale 5 would have given (3 - 5) x 3 = -6. The elastic part is silent
    // because 3 px is less than half of 50.
    EXPECT_FLOAT_EQ(9.0f, a.fx);
    EXPECT_FALSE(std::isnan(a.fx));
}

}  // namespace
