// Hooks catching through the collision pass, chains reeled in by black holes
// and freed by the clean-up: hooks, collisions, springs and clean-up together.
#include "physics/hook_catch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/tuning_file.h"
#include "core/camera.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "physics/cleanup.h"
#include "physics/spring.h"
#include "player/controls.h"
#include "player/hooks.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

class HookCatchTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(0);
        numEnemies = 1;
        camX = 0;
        camY = 0;
    }

    void pointAt(float x, float y) {
        pointerWorldX = x;
        pointerY = static_cast<Uint16>(y);
    }

    // Aims at (x, y), launches, and runs steps until the hook holds something
    // or has come home; returns the steps run.
    int shootAt(float x, float y, int maxSteps = 2000) {
        pointAt(x, y);
        runStep();
        launchHook();
        int steps = 0;
        while (steps < maxSteps && (leftHookExtended || rightHookExtended)) {
            runStep();
            steps++;
        }
        return steps;
    }

    int chainsFromTurretTo(const Object* other) {
        int n = 0;
        for (const Spring* s : springs) {
            if ((s->first == turret && s->second == other) ||
                (s->second == turret && s->first == other))
                n++;
        }
        return n;
    }
};

TEST_F(HookCatchTest, HookInFlightCatchesAnEnemy) {
    Object* enemy = addWorldObject(TYPE_ENEMY, 1200, 1000, 0, 0, 10, 15);
    ennemies.clear();  // keep it still: no AI
    shootAt(1200, 1000);
    EXPECT_TRUE(leftHookGrappling);
    EXPECT_TRUE(enemy->grappled);
    EXPECT_EQ(1, chainsFromTurretTo(enemy));
    // The hook comes home to the turret while holding.
    EXPECT_FALSE(leftHookExtended);
    runStep();
    EXPECT_EQ(0.0f, leftHookConnector->dist);
}

TEST_F(HookCatchTest, HoldingHookCatchesAgainWithASecondChainButNoSecondFlag) {
    // Ship 1 carries its turret 22 px behind the hull, clear of it.
    disposeWorld();
    assembleTestShip(1);
    Object* first = addWorldObject(TYPE_NODE, 1200, 1000, 0, 0, 10, 10);
    shootAt(1200, 1000);
    ASSERT_TRUE(leftHookGrappling);
    // Send the right hook away, so only the holding left hook is home.
    pointAt(turret->x, turret->y + 300);
    runStep();
    launchHook();
    ASSERT_TRUE(rightHookExtended);
    for (int i = 0; i < 20; i++) runStep();
    // Something touching the holding hook at home is caught by it too.
    Object* second = addWorldObject(TYPE_NODE, turret->x - 8, turret->y, 0, 0, 10, 5);
    runStep();
    EXPECT_TRUE(second->grappled);
    EXPECT_EQ(1, chainsFromTurretTo(first));
    EXPECT_EQ(1, chainsFromTurretTo(second));
    EXPECT_TRUE(leftHookGrappling);
    EXPECT_FALSE(rightHookGrappling);
}

TEST_F(HookCatchTest, HookPassesOverASun) {
    Object* sun = addWorldObject(TYPE_SUN, 1200, 1000, 0, 0, 1, 30);
    pointAt(1200, 1000);
    runStep();
    launchHook();
    for (int i = 0; i < 200; i++) runStep();  // 300 px out: well past the sun
    EXPECT_TRUE(leftHookExtended);
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(sun->grappled);
    EXPECT_GT(leftGrapHook->x, 1260.0f);
}

TEST_F(HookCatchTest, HookBouncesOffAnObjectAlreadyHeld) {
    Object* held = addWorldObject(TYPE_NODE, 1200, 1000, 0, 0, 10, 10);
    held->grappled = true;  // held by someone else's chain
    shootAt(1200, 1000, 400);
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_EQ(0, chainsFromTurretTo(held));
}

TEST_F(HookCatchTest, DroppedChainNodeCanBeCaughtAgain) {
    Object* enemy = addWorldObject(TYPE_ENEMY, 1250, 1000, 0, 0, 10, 15);
    ennemies.clear();
    shootAt(1250, 1000);
    ASSERT_TRUE(leftHookGrappling);
    releaseHooks();
    Object* node = nullptr;
    for (Object* o : objects) {
        if (o->type == TYPE_NODE) node = o;
    }
    ASSERT_NE(nullptr, node);
    for (int i = 0; i < grapReloadTime; i++) runStep();  // re-arm
    shootAt(node->x, node->y);
    EXPECT_TRUE(leftHookGrappling);
    EXPECT_EQ(1, chainsFromTurretTo(node));
    (void)enemy;
}

TEST_F(HookCatchTest, CaughtBlackHoleReelsTheShipIn) {
    Object* hole = addWorldObject(TYPE_BLACK_HOLE, 1150, 1000, 0, 0, 1, 10);
    attractingMasses.clear();  // no gravity: only the chain pulls
    shootAt(1150, 1000);
    ASSERT_TRUE(leftHookGrappling);
    Spring* chain = springs.back();
    const float rest = chain->restLength;
    for (int i = 0; i < 1000; i++) runStep();
    // 0.04 px per ms: 40 px shorter after a second.
    EXPECT_NEAR(rest - 40.0f, chain->restLength, 0.01f);
    EXPECT_LT(hole->x - ship->x, 150.0f - 25.0f);
}

TEST_F(HookCatchTest, SwallowedCatchLeavesTheChainOnTheBlackHole) {
    Object* enemy = addWorldObject(TYPE_ENEMY, 1200, 1000, 0, 0, 10, 10);
    ennemies.clear();
    shootAt(1200, 1000);
    ASSERT_TRUE(leftHookGrappling);
    numEnemies = 2;
    Object* hole = addWorldObject(TYPE_BLACK_HOLE, enemy->x, enemy->y + 15, 0, 0, 1, 10);
    attractingMasses.clear();
    runStep();
    EXPECT_EQ(TYPE_DEAD, enemy->type);
    EXPECT_EQ(1, numEnemies);
    EXPECT_EQ(1, chainsFromTurretTo(hole));
    cleanupSprings();
    cleanup(&dynamicMasses);
    cleanup(&drawables);
    cleanup(&ennemies);
    cleanup(&objects);
    EXPECT_TRUE(leftHookGrappling);  // the chain now holds the black hole
    EXPECT_EQ(1, chainsFromTurretTo(hole));
}

TEST_F(HookCatchTest, DeathOfAHeldObjectFreesTheLeftHookFirst) {
    Object* a = addWorldObject(TYPE_NODE, 1200, 1000, 0, 0, 10, 10);
    Object* b = addWorldObject(TYPE_NODE, 800, 1000, 0, 0, 10, 10);
    catchWithHook(leftGrapHook, a);
    catchWithHook(rightGrapHook, b);
    b->type = TYPE_DEAD;  // the right hook's catch dies
    cleanupSprings();
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_TRUE(rightHookGrappling);
    EXPECT_EQ(1, chainsFromTurretTo(a));
    // The left hook counts as free again and can be launched.
    launchHook();
    EXPECT_TRUE(leftHookExtended);
}

}  // namespace
