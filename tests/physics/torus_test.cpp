/*
 * Checks fixTorusCoords, which keeps the endless world consistent around the ship. It first wraps
 * the ship into the world and moves the background offset by the same amount, then shifts the
 * listed objects so that each lies on the ship's side of the seam. The order matters, since
 * objects are measured against the ship's new position. An axis is corrected by at most one world
 * size per call, so larger excesses are only reduced.
 */
#include "physics/torus.h"

#include <gtest/gtest.h>

#include "core/object.h"
#include "core/world_lists.h"
#include "support/physics_world.h"
#include "support/test_world.h"

namespace {

class TorusTest : public PhysicsWorld {};

TEST_F(TorusTest, ShipIsWrappedIntoTheWorldAtMostOncePerAxis) {
    const struct {
        float before;
        float after;
        float shift;  // of the background offset
    } cases[] = {
        {2000, 0, 2000},       {0, 0, 0},          {1999.5f, 1999.5f, 0}, {-0.5f, 1999.5f, -2000},
        {2000.5f, 0.5f, 2000}, {4500, 2500, 2000}, {-2500, -500, -2000},
    };
    for (const auto& c : cases) {
        for (bool alongX : {true, false}) {
            placeShip(alongX ? c.before : 700, alongX ? 700 : c.before);
            const float backBefore = alongX ? backx : backy;
            const float sumBefore = c.before + backBefore;
            fixTorusCoords();
            const float position = alongX ? ship->x : ship->y;
            const float back = alongX ? backx : backy;
            EXPECT_EQ(c.after, position) << c.before << (alongX ? " x" : " y");
            EXPECT_EQ(c.shift, back - backBefore) << c.before << (alongX ? " x" : " y");
            // What the ship loses in position the background offset gains, 2000.5 + b = 0.5 + (b +
            // 2000), so the sum does not jump when the ship crosses the seam.
            EXPECT_EQ(sumBefore, position + back) << c.before << (alongX ? " x" : " y");
            EXPECT_EQ(700.0f, alongX ? ship->y : ship->x);
        }
    }
}

TEST_F(TorusTest, ObjectsAreBroughtWithinHalfAWorldOfTheShip) {
    // A distance of exactly half the world is kept on either side, which stops an object there
    // from flipping back and forth. Half a pixel more moves it: 1000.5 - 2000 = -999.5. From 3500
    // one shift leaves 1500.
    const struct {
        float before;  // relative to the ship at 1000
        float after;
    } cases[] = {
        {1000, 1000}, {-1000, -1000}, {1000.5f, -999.5f}, {-1000.5f, 999.5f},
        {300, 300},   {3500, 1500},   {-3500, -1500},
    };
    placeShip(1000, 1000);
    for (const auto& c : cases) {
        Object* horizontal = addWorldObject(TYPE_NODE, 1000 + c.before, 1000);
        Object* vertical = addWorldObject(TYPE_NODE, 1000, 1000 + c.before);
        fixTorusCoords();
        EXPECT_EQ(1000 + c.after, horizontal->x) << c.before;
        EXPECT_EQ(1000.0f, horizontal->y) << c.before;
        EXPECT_EQ(1000 + c.after, vertical->y) << c.before;
        EXPECT_EQ(1000.0f, vertical->x) << c.before;
    }
    EXPECT_EQ(1000.0f, ship->x);
}

TEST_F(TorusTest, ObjectJustBehindTheShipFollowsItAcrossTheSeam) {
    placeShip(2000.5f, 700);
    Object* follower = addWorldObject(TYPE_NODE, 1990.5f, 700);
    fixTorusCoords();
    EXPECT_EQ(0.5f, ship->x);
    // Against the wrapped ship at 0.5 the follower is 1990 px off, so it moves to 1990.5 - 2000 =
    // -9.5 and stays 10 px behind. Measured against the old 2000.5 it would have been left on the
    // far side.
    EXPECT_EQ(-9.5f, follower->x);
}

TEST_F(TorusTest, OnlyTheCollidingListIsShifted) {
    placeShip(1000, 1000);
    // At 1900 px from the ship this object would be shifted if it were in the objects list, but it
    // is entered in drawables alone.
    Object* loose = new Object(1, 1, 2900, 1000, 0, 0, 0, 0, nullptr, TYPE_FLAME, 0, 1);
    drawables.push_back(loose);
    fixTorusCoords();
    EXPECT_EQ(2900.0f, loose->x);
    // The list holds a plain pointer, so the entry has to go before the object is deleted.
    drawables.remove(loose);
    delete loose;
}

TEST_F(TorusTest, WorldSizeComesFromTheMap) {
    worldW = 3000;
    worldH = 1000;
    // Both axes wrap to 0, each by its own size. The limits are then 1500 and 500, so 1600 becomes
    // 1600 - 3000 = -1400 and 600 becomes 600 - 1000 = -400.
    placeShip(3000, 1000);
    Object* near = addWorldObject(TYPE_NODE, 1400, 500);
    Object* far = addWorldObject(TYPE_NODE, 1600, 600);
    fixTorusCoords();
    EXPECT_EQ(0.0f, ship->x);
    EXPECT_EQ(0.0f, ship->y);
    EXPECT_EQ(1400.0f, near->x);
    EXPECT_EQ(500.0f, near->y);  // exactly half a world: kept
    EXPECT_EQ(-1400.0f, far->x);
    EXPECT_EQ(-400.0f, far->y);
}

}  // namespace
