#include "enemies/enemy_ai.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

class EnemyAITest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(0, 1000, 1000);
        // A different brake thrust for every kind, to see whose is used.
        for (int k = 0; k < NUM_ENEMY_KINDS; k++) enMaxThrust[k] = 0.001f * (k + 1);
    }

    // An enemy of a kind (or a mine for kind -1) as the map loader makes it.
    Object* spawn(int kind, float x, float y, float angle = 0, float vx = 0, float vy = 0) {
        const bool mine = kind < 0;
        Object* e = addWorldObject(mine ? TYPE_MINE : TYPE_ENEMY, x, y, vx, vy,
                                   mine ? mineMass : enMass[kind - 1], 20, 200);
        e->enemyKind = mine ? -1 : kind;
        e->angle = angle;
        e->reloadTime = mine ? 0 : enReloadTime[kind - 1];
        return e;
    }

    size_t projectileCount() {
        size_t n = 0;
        for (Object* o : objects) n += o->type >= TYPE_BULLET && o->type <= TYPE_BFG;
        return n;
    }
};

// The ship is straight to the right (bearing 0); the enemy turns toward it at
// its kind's rate and not at all within 0.1 rad. Kind 4 spins regardless.
TEST_F(EnemyAITest, TurnsTowardTheShipOutsideTheDeadBand) {
    const struct {
        int kind;
        float heading;
        float spin;
    } cases[] = {
        {1, 0.0f, 0.0f},    {1, 0.05f, 0.0f},   {1, -0.099f, 0.0f}, {1, 0.099f, 0.0f},
        {1, 0.11f, -0.03f}, {1, -0.11f, 0.03f}, {12, 2.0f, -0.03f}, {-1, -1.0f, 0.03f},
        {5, 0.5f, -0.002f}, {5, -0.5f, 0.002f}, {5, 0.05f, 0.0f},   {4, 0.0f, 0.006f},
        {4, 1.5f, 0.006f},  {4, -1.5f, 0.006f}, {3, 6.0f, 0.03f},   {3, -6.0f, -0.03f},
    };
    for (const auto& c : cases) {
        Object* e = spawn(c.kind, 500, 1000, c.heading);
        AIUpdate(e, ship);
        EXPECT_EQ(c.spin, e->spin) << "kind " << c.kind << " heading " << c.heading;
    }
}

// Heading 3.0 against bearing -3.0 is an error of 6.0, which is folded to
// 6.0 - 2pi: the enemy turns the short way, through pi.
TEST_F(EnemyAITest, TurnsTheShortWayAcrossPi) {
    const struct {
        float heading;
        double bearing;
        float spin;
    } cases[] = {{3.0f, -3.0, 0.03f}, {-3.0f, 3.0, -0.03f}, {-3.0f, -2.0, 0.03f}};
    for (const auto& c : cases) {
        Object* e = spawn(1, 1000 - static_cast<float>(500 * std::cos(c.bearing)),
                          1000 - static_cast<float>(500 * std::sin(c.bearing)), c.heading);
        AIUpdate(e, ship);
        EXPECT_EQ(c.spin, e->spin) << c.heading << " " << c.bearing;
    }
    // The ship straight behind: bearing pi in float, so the error is a hair
    // below -pi in double and is folded to just under +pi.
    Object* e = spawn(1, 1500, 1000, 0.0f);
    AIUpdate(e, ship);
    EXPECT_EQ(-0.03f, e->spin);
}

// Near the ship the force is a damped spring toward it and replaces whatever
// force was there; the damping coefficient takes the quotient in float and
// the root and product in double.
TEST_F(EnemyAITest, NearForceIsADampedPullTowardTheShip) {
    for (float mass : {3.0f, 8.0f, 10.0f, 150.0f}) {
        Object* e = spawn(3, 600, 800, 0, 0.1f, -0.2f);
        e->mass = mass;
        e->fx = 7;
        e->fy = -7;
        AIUpdate(e, ship);
        const float damp =
            static_cast<float>(std::sqrt(static_cast<double>(0.0005f / mass)) * 200.0);
        EXPECT_EQ(400.0f * 0.0005f - 0.1f * damp, e->fx) << mass;
        EXPECT_EQ(200.0f * 0.0005f - -0.2f * damp, e->fy) << mass;
    }
}

TEST_F(EnemyAITest, MineIsPulledLikeAnEnemy) {
    Object* mine = spawn(-1, 700, 1100, 0, -0.05f, 0.0f);
    AIUpdate(mine, ship);
    const float damp =
        static_cast<float>(std::sqrt(static_cast<double>(0.0005f / mineMass)) * 200.0);
    EXPECT_EQ(300.0f * 0.0005f - -0.05f * damp, mine->fx);
    EXPECT_EQ(-100.0f * 0.0005f - 0.0f * damp, mine->fy);
}

// From 3000 px on an enemy only brakes, with its own kind's thrust; at rest
// or as a mine it gets no force at all, and it never fires.
TEST_F(EnemyAITest, FarAwayOnlyBrakes) {
    const float t7 = enMaxThrust[6];
    const float t2 = enMaxThrust[1];
    const struct {
        int kind;
        float distance, vx, vy;
        float fx, fy;
    } cases[] = {
        {7, 3000, 0.3f, -0.4f, -(t7 * 0.3f / 0.5f), -(t7 * -0.4f / 0.5f)},
        {2, 3500, 0.0f, 0.2f, 0.0f, -(t2 * 0.2f / 0.2f)},
        {12, 3000, 0.0f, 0.0f, 0.0f, 0.0f},
        {-1, 3200, 0.3f, -0.4f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Object* e = spawn(c.kind, 1000 - c.distance, 1000, 0.0f, c.vx, c.vy);
        AIUpdate(e, ship);
        EXPECT_EQ(c.fx, e->fx) << c.kind;
        EXPECT_EQ(c.fy, e->fy) << c.kind;
        EXPECT_TRUE(e->loaded) << c.kind;
        // It still turns toward the ship.
        EXPECT_EQ(0.0f, e->spin) << c.kind;
    }
    EXPECT_EQ(0u, projectileCount());

    // Just inside the range the pull takes over.
    Object* e = spawn(1, 1000 - 2999.9f, 1000, 0.0f, 0.3f, 0.0f);
    AIUpdate(e, ship);
    EXPECT_GT(e->fx, 0.0f);
}

// An enemy closing in fires in the first step under 1000 px. The distance's
// squares are summed in float: (999.99994, 0.25) is just under 1000 that way,
// exactly 1000 in double.
TEST_F(EnemyAITest, FiresOnlyWhenLoadedAndNearerThanAThousand) {
    Object* e = spawn(1, 0, 1000);
    for (float dx : {1000.5f, 1000.0f}) {
        ship->x = dx;
        AIUpdate(e, ship);
        EXPECT_TRUE(e->loaded) << dx;
        EXPECT_EQ(0u, projectileCount()) << dx;
    }
    ship->x = 999.99994f;
    ship->y = 1000.25f;
    AIUpdate(e, ship);
    EXPECT_FALSE(e->loaded);
    EXPECT_EQ(1u, projectileCount());
    // Unloaded, it holds its fire.
    ship->x = 500;
    AIUpdate(e, ship);
    EXPECT_EQ(1u, projectileCount());
}

TEST_F(EnemyAITest, UnarmedKindsAndMinesEmptyTheirWeaponWithoutAShot) {
    for (int kind : {3, 10, -1}) {
        Object* e = spawn(kind, 800, 1000);
        AIUpdate(e, ship);
        EXPECT_FALSE(e->loaded) << kind;
    }
    EXPECT_EQ(0u, projectileCount());
    EXPECT_EQ(0, channelsBusy(1, 63));
}

// The AI does not look at the type: an exploding enemy keeps steering and
// firing, and so does one that died during the frame.
TEST_F(EnemyAITest, ExplodingAndDeadEnemiesStillSteerAndFire) {
    for (int type : {TYPE_EXPLODING, TYPE_DEAD}) {
        Object* e = spawn(1, 800, 1000, 1.0f);
        e->type = type;
        const size_t before = projectileCount();
        AIUpdate(e, ship);
        EXPECT_EQ(-0.03f, e->spin) << type;
        EXPECT_GT(e->fx, 0.0f) << type;
        EXPECT_FALSE(e->loaded) << type;
        EXPECT_EQ(before + 1, projectileCount()) << type;
    }
}

// Through the frame loop: with a reload period of 50 ms the enemy fires in
// steps 1, 51 and 101, and not in between.
TEST_F(EnemyAITest, ShotsAreSpacedByTheReloadPeriod) {
    enReloadTime[0] = 50;
    Object* e = spawn(1, 700, 1000, 0.0f);
    numEnemies = 1;
    input.ticks = 100;
    resetFrameLoop();
    input.ticks += 1;
    runFrame();
    EXPECT_EQ(1u, projectileCount());
    input.ticks += 49;
    runFrame();
    EXPECT_EQ(1u, projectileCount());
    input.ticks += 1;
    runFrame();
    EXPECT_EQ(2u, projectileCount());
    input.ticks += 50;
    runFrame();
    EXPECT_EQ(3u, projectileCount());
    EXPECT_FALSE(e->loaded);
}

}  // namespace
