// The autopilot's judgement with the Mule under a person's delay, on small
// hand-made views: how fast it may close on a body, and what it does when it
// closes too fast.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "content/tuning_file.h"
#include "core/object.h"
#include "playtest/braking.h"
#include "playtest/policy.h"

namespace {

// Closing at the speed allowed, turning, then braking at accel from it
// covers exactly the gap.
TEST(StoppableClosingSpeed, StopsWithinTheGapAfterReactingAndTurning) {
    const float accel = 0.0015f;
    struct Case {
        float gap, reactMs, turnMs;
    };
    for (const Case& c : {Case{500, 250, 628}, Case{500, 250, 0}, Case{50, 0, 0},
                          Case{2000, 250, 314}}) {
        const float v = stoppableClosingSpeed(c.gap, c.reactMs, c.turnMs, accel);
        EXPECT_GT(v, 0.0f);
        const float covered = v * (c.reactMs + c.turnMs) + v * v / (2 * accel);
        EXPECT_NEAR(covered, c.gap, c.gap * 1e-3f) << c.gap << " " << c.turnMs;
    }
    // The nose already out allows more than a half turn to make first.
    EXPECT_GT(stoppableClosingSpeed(500, 250, 0, accel), stoppableClosingSpeed(500, 250, 628, accel));
    EXPECT_EQ(stoppableClosingSpeed(0, 250, 0, accel), 0.0f);
    EXPECT_EQ(stoppableClosingSpeed(-30, 250, 0, accel), 0.0f);
}

// The pressed way turns the nose toward the target (the same way round) and
// lies more than a right angle off the nose, so the Mule does not thrust.
TEST(TurningPress, TurnsTheRightWayWithoutThrusting) {
    const float pi = 3.14159265f;
    auto wrap = [&](float a) {
        while (a > pi) a -= 2 * pi;
        while (a < -pi) a += 2 * pi;
        return a;
    };
    for (float heading = -pi; heading < pi; heading += 0.1f) {
        for (float want : {-2.9f, -1.8f, -1.2f, -0.95f, 0.95f, 1.3f, 1.7f, 3.0f}) {
            const float target = heading + want;
            const float press = turningPress(heading, target);
            const float off = wrap(press - heading);
            EXPECT_GT(std::fabs(off), pi / 2) << heading << " " << want;
            EXPECT_EQ(off > 0, want > 0) << heading << " " << want;
            // One of the eight ways the keys give.
            const float octant = press / (pi / 4);
            EXPECT_NEAR(octant, std::round(octant), 1e-4f);
        }
    }
    // Nose up (-pi/2), target a little right of it (-pi/4 + 0.1): the
    // nearest way that does not thrust is down-right, a right angle and a
    // half off the nose.
    EXPECT_NEAR(turningPress(-pi / 2, -pi / 4 + 0.1f), pi / 4, 1e-5f);
}

// The shipped ship's tuning, put back after each test.
class MuleJudgement : public ::testing::Test {
protected:
    void SetUp() override {
        saved = {shipRadius, shipMass, shipMaxSpeed, shipMaxThrust, shipRotationSpeed, grapSpeed,
                 grapMaxDistance};
        shipRadius = 18;
        shipMass = 10;
        shipMaxSpeed = 0.65f;
        shipMaxThrust = 0.015f;
        shipRotationSpeed = 0.005f;
        grapSpeed = 2;
        grapMaxDistance = 340;
    }
    void TearDown() override {
        shipRadius = saved[0];
        shipMass = saved[1];
        shipMaxSpeed = saved[2];
        shipMaxThrust = saved[3];
        shipRotationSpeed = saved[4];
        grapSpeed = saved[5];
        grapMaxDistance = saved[6];
    }
    // The ship at (1000, 1000) with a sun straight above it, centre to centre
    // distance apart, moving at vy with its nose at angle. Off the screen it
    // is the radar's green dot, a planet for all the player can tell.
    static View sunAbove(float distance, float vy, float angle) {
        View v{};
        v.timeMs = 5000;
        v.shipX = 1000;
        v.shipY = 1000;
        v.shipVy = vy;
        v.shipAngle = angle;
        v.hull = 1000;
        Seen sun{};
        sun.id = &sunTag;
        const bool onScreen = distance < 300;
        sun.type = onScreen ? TYPE_SUN : TYPE_PLANET;
        sun.x = 1000;
        sun.y = 1000 - distance;
        sun.radius = onScreen ? 100 : 96;
        sun.onScreen = onScreen;
        v.things.push_back(sun);
        // The enemies it is after lie beyond the sun.
        v.farEnemyBearings.push_back(-3.14159265f / 2);
        return v;
    }
    static Hands act(const View& view, float cautionMs) {
        auto pilot = makeCautiousAutopilot(1, cautionMs);
        Hands hands;
        pilot->act(view, 1, hands);
        return hands;
    }
    static int sunTag;
    std::array<float, 7> saved{};
};
int MuleJudgement::sunTag;

// Flying nose first at the sun faster than it can turn round and stop: it
// presses away from the sun (down), which turns it round, though the enemies
// it is after lie beyond. Further out it flies on toward them.
TEST_F(MuleJudgement, TurnsOutWhenItCouldNoLongerStopShortOfASun) {
    const float up = -3.14159265f / 2;
    const Hands late = act(sunAbove(750, -0.6f, up), 250);
    EXPECT_TRUE(late.keys[SDLK_DOWN]);
    EXPECT_FALSE(late.keys[SDLK_UP]);
    const Hands far = act(sunAbove(2400, -0.6f, up), 250);
    EXPECT_TRUE(far.keys[SDLK_UP]);
    EXPECT_FALSE(far.keys[SDLK_DOWN]);
}

// Nose out and thrusting, yet closing on the sun: something on the chain
// drags the ship in, and it lets go. Not closing, or with nothing held, no
// click.
TEST_F(MuleJudgement, LetsGoWhenDraggedTowardASunNoseOut) {
    const float down = 3.14159265f / 2;
    View dragged = sunAbove(400, -0.5f, down);
    dragged.heldCount = 1;
    EXPECT_TRUE(act(dragged, 250).rightClick);
    View still = sunAbove(400, 0.0f, down);
    still.heldCount = 1;
    EXPECT_FALSE(act(still, 250).rightClick);
    EXPECT_FALSE(act(sunAbove(400, -0.5f, down), 250).rightClick);
}

}  // namespace
