// The camera puts the ship at the centre of the view.
#include "core/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/object.h"
#include "core/world_lists.h"

namespace {

TEST(CameraTest, ShipAtTheCentreAndFlungShipsAtTheLimit) {
    struct Case {
        float x, y;
        int camX, camY;
    };
    const float far = 2.3e12f;  // where a near-infinite pull once flung a ship
    const Case cases[] = {
        {1000.5f, 900.75f, 600, 600},  // truncated toward zero
        {-1000.5f, 100.0f, -1400, -200},
        {1e9f + 400.0f, -1e9f + 300.0f, 1000000000, -1000000000},  // at the limit exactly
        {-far, far, -1000000000, 1000000000},
        {INFINITY, -INFINITY, 1000000000, -1000000000},
    };
    Object hull(10, 20, 0, 0, 0, 0, 0, 0, nullptr, TYPE_SHIP, 0, 1000);
    ship = &hull;
    for (const Case& c : cases) {
        hull.x = c.x;
        hull.y = c.y;
        updateCamera();
        EXPECT_EQ(c.camX, camX) << c.x;
        EXPECT_EQ(c.camY, camY) << c.y;
    }
    ship = nullptr;
}

}  // namespace
