#include "player/hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "physics/hook_catch.h"
#include "physics/spring.h"
#include "player/controls.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

class HooksTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(1);
    }

    // Chains with the turret at one end, in list order.
    std::vector<Spring*> turretChains() {
        std::vector<Spring*> found;
        for (Spring* s : springs) {
            if (s->first == turret || s->second == turret) found.push_back(s);
        }
        return found;
    }

    // What a release must keep true: a hook that holds has a chain.
    void expectFlagsMatchChains() {
        const size_t flags = (leftHookGrappling ? 1 : 0) + (rightHookGrappling ? 1 : 0);
        EXPECT_GE(turretChains().size(), flags);
    }

    // Steps of Object::update until the hook is armed again.
    void reload(Object* hook) {
        for (int i = 0; i < grapReloadTime; i++) hook->update(1);
    }

    float distanceBetween(const Object* a, const Object* b) {
        return static_cast<float>(std::hypot(a->x - b->x, a->y - b->y));
    }
};

TEST_F(HooksTest, ThreeLeftClicks) {
    launchHook();
    EXPECT_TRUE(leftHookExtended);
    EXPECT_FALSE(leftGrapHook->loaded);
    EXPECT_FALSE(rightHookExtended);
    EXPECT_EQ(1, channelsPlaying(grappleSFX, leftHookChannel, leftHookChannel));
    EXPECT_EQ(0, channelsBusy(rightHookChannel, rightHookChannel));

    launchHook();
    EXPECT_TRUE(rightHookExtended);
    EXPECT_FALSE(rightGrapHook->loaded);
    EXPECT_EQ(1, channelsPlaying(grappleSFX, rightHookChannel, rightHookChannel));

    launchHook();
    EXPECT_TRUE(leftHookExtended);
    EXPECT_TRUE(rightHookExtended);
    // Nothing else was played anywhere.
    EXPECT_EQ(2, channelsBusy(0, 63));
}

TEST_F(HooksTest, LaunchWhileTheOtherHookHolds) {
    Object* enemy = addWorldObject(TYPE_ENEMY, 1200, 1000);
    catchWithHook(leftGrapHook, enemy);
    launchHook();
    EXPECT_FALSE(leftHookExtended);
    EXPECT_TRUE(leftGrapHook->loaded);
    EXPECT_TRUE(rightHookExtended);
    EXPECT_EQ(1, channelsPlaying(grappleSFX, rightHookChannel, rightHookChannel));
    EXPECT_EQ(0, channelsBusy(leftHookChannel, leftHookChannel));
}

TEST_F(HooksTest, LaunchNeedsTheHookArmed) {
    grapMaxDistance = 3;
    launchHook();
    // A short flight: the hook is home again long before it is armed.
    int steps = 0;
    while (leftHookExtended && steps < 1000) {
        advanceHooks();
        leftGrapHook->update(1);
        steps++;
    }
    ASSERT_FALSE(leftHookExtended);
    ASSERT_LT(steps, grapReloadTime - 1);
    EXPECT_FALSE(leftGrapHook->loaded);

    launchHook();  // the right hook goes instead
    EXPECT_FALSE(leftHookExtended);
    EXPECT_TRUE(rightHookExtended);

    for (int i = steps; i < grapReloadTime - 1; i++) leftGrapHook->update(1);
    EXPECT_FALSE(leftGrapHook->loaded);
    leftGrapHook->update(1);
    EXPECT_TRUE(leftGrapHook->loaded);
    launchHook();
    EXPECT_TRUE(leftHookExtended);
}

// The flight, computed independently: out by grapSpeed until the chain first
// exceeds the maximum, back by a tenth of grapSpeed (in float) until the first
// length below 1.0, which sends the hook home. With the last speed a tenth
// taken in double would give other lengths.
TEST_F(HooksTest, FullFlightOutAndBack) {
    const struct {
        float speed, maxDistance;
    } cases[] = {{1.5f, 350.0f}, {1.7f, 250.0f}, {2.0f, 10.0f}, {2.5270002f, 100.0f}};
    for (const auto& c : cases) {
        grapSpeed = c.speed;
        grapMaxDistance = c.maxDistance;
        leftGrapHook->loaded = true;
        std::vector<float> expected;
        float d = 0.0f;
        do {
            d += c.speed;
            expected.push_back(d);
        } while (!(d > c.maxDistance));
        const size_t outward = expected.size();
        const float back = 0.1f * c.speed;
        for (;;) {
            d -= back;
            if (d < 1.0f) break;
            expected.push_back(d);
        }
        expected.push_back(0.0f);

        launchHook();
        ASSERT_TRUE(leftHookExtended);
        for (size_t i = 0; i < expected.size(); i++) {
            advanceHooks();
            ASSERT_EQ(expected[i], leftHookConnector->dist) << c.speed << " step " << i;
            EXPECT_EQ(i + 1 >= outward && i + 1 < expected.size(), leftHookReturning)
                << c.speed << " step " << i;
            EXPECT_EQ(i + 1 < expected.size(), leftHookExtended) << c.speed << " step " << i;
            // The right hook stays home.
            EXPECT_EQ(0.0f, rightHookConnector->dist);
        }
        // The last length before home is still at least 1.0.
        EXPECT_GE(expected[expected.size() - 2], 1.0f);
        advanceHooks();
        EXPECT_EQ(0.0f, leftHookConnector->dist);
    }
}

TEST_F(HooksTest, HookInFlightIsPlacedOnItsLineFromTheTurret) {
    pointerX = 500;
    pointerY = 200;
    dt = 1;
    input.ticks = 100;
    resetFrameLoop();
    numEnemies = 1;
    input.ticks += 1;
    runFrame();  // aims with the camera of this first frame, (0, 0)
    const float aimed = leftHookConnector->angle;
    EXPECT_EQ(static_cast<float>(std::atan2(static_cast<double>(200.0f - turret->y),
                                            static_cast<double>(500.0f - turret->x))),
              aimed);

    launchHook();
    input.ticks += 20;
    runFrame();
    EXPECT_EQ(aimed, leftHookConnector->angle);
    EXPECT_EQ(20.0f * grapSpeed, leftHookConnector->dist);
    const float dist = leftHookConnector->dist;
    const double a = aimed;
    EXPECT_EQ(turret->x + static_cast<float>(std::floor(dist * std::cos(a))), leftGrapHook->x);
    EXPECT_EQ(turret->y + static_cast<float>(std::floor(dist * std::sin(a))), leftGrapHook->y);
    EXPECT_EQ(aimed, leftGrapHook->angle);
    // The right hook, home, sits on the turret and keeps aiming, now with the
    // camera of the first frame: the pointer is at world (500 + 600, 200 + 700).
    EXPECT_EQ(turret->x, rightGrapHook->x);
    EXPECT_EQ(turret->y, rightGrapHook->y);
    EXPECT_EQ(static_cast<float>(std::atan2(static_cast<double>(900.0f - turret->y),
                                            static_cast<double>(1100.0f - turret->x))),
              rightHookConnector->angle);
}

TEST_F(HooksTest, AimingStopsInFlightButNotWhileHolding) {
    pointerWorldX = 1300;
    pointerX = 100;
    pointerY = 500;
    const float worldY = pointerWorldY();
    launchHook();
    leftHookConnector->angle = 2.5f;
    Object* enemy = addWorldObject(TYPE_PLANET, 900, 900);
    catchWithHook(rightGrapHook, enemy);
    rightHookConnector->angle = -1.0f;
    aimHooks();
    EXPECT_EQ(2.5f, leftHookConnector->angle);
    const float expected =
        static_cast<float>(std::atan2(static_cast<double>(worldY - rightGrapHook->y),
                                      static_cast<double>(pointerWorldX - rightGrapHook->x)));
    EXPECT_EQ(expected, rightHookConnector->angle);
}

TEST_F(HooksTest, CatchMakesAChainFromTheTurret) {
    Object* planet = addWorldObject(TYPE_PLANET, 1300, 1400);
    Object* enemy = addWorldObject(TYPE_ENEMY, 700, 900);
    catchWithHook(rightGrapHook, planet);
    EXPECT_TRUE(planet->grappled);
    EXPECT_TRUE(rightHookGrappling);
    EXPECT_FALSE(leftHookGrappling);
    catchWithHook(leftGrapHook, enemy);
    ASSERT_EQ(2u, springs.size());
    const Spring* s = springs.back();
    EXPECT_EQ(turret, s->first);
    EXPECT_EQ(enemy, s->second);
    EXPECT_EQ(1.0f, s->stiffness);
    EXPECT_EQ(3.0f, s->damping);
    EXPECT_EQ(distanceBetween(turret, enemy), s->restLength);
    EXPECT_TRUE(leftHookGrappling);
}

TEST_F(HooksTest, CatchInTheReturnPhaseThenANormalLaunch) {
    launchHook();
    while (!leftHookReturning) advanceHooks();
    advanceHooks();
    ASSERT_TRUE(leftHookExtended);
    ASSERT_GT(leftHookConnector->dist, 0.0f);

    Object* enemy = addWorldObject(TYPE_ENEMY, 1300, 1000);
    catchWithHook(leftGrapHook, enemy);
    EXPECT_FALSE(leftHookExtended);
    EXPECT_FALSE(leftHookReturning);
    EXPECT_TRUE(leftHookGrappling);
    advanceHooks();
    EXPECT_EQ(0.0f, leftHookConnector->dist);

    // Holding: a click launches the right hook, not the left.
    reload(leftGrapHook);
    launchHook();
    EXPECT_FALSE(leftHookExtended);
    EXPECT_TRUE(rightHookExtended);

    releaseHooks();
    EXPECT_FALSE(leftHookGrappling);
    launchHook();
    ASSERT_TRUE(leftHookExtended);
    advanceHooks();
    EXPECT_FALSE(leftHookReturning);
    EXPECT_EQ(grapSpeed, leftHookConnector->dist);
}

TEST_F(HooksTest, ReleaseWithNothingHeldChangesNothing) {
    Object* a = addWorldObject(TYPE_ENEMY, 1300, 1000);
    Object* b = addWorldObject(TYPE_ENEMY, 1400, 1000);
    springs.push_back(new Spring(a, b, 1.0f, 3.0f));
    const size_t objectCount = objects.size();
    releaseHooks();
    EXPECT_EQ(1u, springs.size());
    EXPECT_EQ(objectCount, objects.size());
}

// One object held far enough away: the chain is cut at the turret and a heavy
// free node is left at its end, just outside the hull on the line to it.
TEST_F(HooksTest, ReleaseOneFarObjectLeavesAChainWithANode) {
    ship->vx = 0.125f;
    ship->vy = -0.25f;
    Object* enemy = addWorldObject(TYPE_ENEMY, ship->x + 300, ship->y - 400, 0, 0, 10, 12);
    catchWithHook(leftGrapHook, enemy);
    const size_t objectCount = objects.size();
    releaseHooks();

    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(rightHookGrappling);
    EXPECT_FALSE(enemy->grappled);
    ASSERT_EQ(objectCount + 1, objects.size());
    Object* node = objects.back();
    EXPECT_EQ(node, dynamicMasses.back());
    EXPECT_EQ(node, drawables.back());
    EXPECT_EQ(0, std::count(ennemies.begin(), ennemies.end(), node));
    EXPECT_EQ(TYPE_NODE, node->type);
    EXPECT_EQ(100.0f, node->mass);
    EXPECT_EQ(nodeRadius, node->radius);
    EXPECT_EQ(nodeSprite, node->sprite);
    EXPECT_EQ(10000.0f, node->health);
    EXPECT_EQ(0, node->reloadTime);
    EXPECT_EQ(0.0f, node->angle);
    EXPECT_EQ(0.0f, node->spin);
    // r = nodeRadius + ship radius = 28 along (300, -400) / 500.
    const float r = nodeRadius + ship->radius;
    EXPECT_EQ(ship->x + 300.0f * r / 500.0f, node->x);
    EXPECT_EQ(ship->y + -400.0f * r / 500.0f, node->y);
    EXPECT_FLOAT_EQ(ship->x + 16.8f, node->x);
    EXPECT_FLOAT_EQ(ship->y - 22.4f, node->y);
    EXPECT_EQ(0.125f, node->vx);
    EXPECT_EQ(-0.25f, node->vy);

    ASSERT_EQ(1u, springs.size());
    const Spring* s = springs.front();
    EXPECT_EQ(enemy, s->first);
    EXPECT_EQ(node, s->second);
    EXPECT_EQ(distanceBetween(enemy, node), s->restLength);
    EXPECT_EQ(s->restLength, s->lastLength);
    EXPECT_TRUE(turretChains().empty());
}

// Too close for a node between hull and object: the chain just goes. The
// limit is 2 * nodeRadius + ship radius + object radius, strictly.
TEST_F(HooksTest, ReleaseOneNearObjectLetsItGo) {
    const float limit = 2 * nodeRadius + shipRadius + 10.0f;
    const struct {
        float distance;
        bool node;
    } cases[] = {{limit, false}, {limit - 5, false}, {limit + 0.01f, true}};
    for (const auto& c : cases) {
        Object* enemy = addWorldObject(TYPE_ENEMY, ship->x, ship->y + c.distance, 0, 0, 10, 10);
        catchWithHook(rightGrapHook, enemy);
        const size_t objectCount = objects.size();
        const size_t springCount = springs.size();
        releaseHooks();
        EXPECT_FALSE(rightHookGrappling) << c.distance;
        EXPECT_FALSE(enemy->grappled) << c.distance;
        EXPECT_EQ(objectCount + (c.node ? 1 : 0), objects.size()) << c.distance;
        EXPECT_EQ(springCount - (c.node ? 0 : 1), springs.size()) << c.distance;
        EXPECT_TRUE(turretChains().empty()) << c.distance;
    }
}

// A hook that holds and catches again has two chains but one flag: a release
// takes the last chain and leaves the older one in place.
TEST_F(HooksTest, ReleaseOneTakesTheLastChain) {
    Object* older = addWorldObject(TYPE_ENEMY, 1300, 1000);
    Object* newer = addWorldObject(TYPE_ENEMY, 1000, 1300);
    catchWithHook(leftGrapHook, older);
    catchWithHook(leftGrapHook, newer);
    releaseHooks();
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_TRUE(older->grappled);
    EXPECT_FALSE(newer->grappled);
    const std::vector<Spring*> chains = turretChains();
    ASSERT_EQ(1u, chains.size());
    EXPECT_EQ(older, chains[0]->second);
    ASSERT_EQ(2u, springs.size());
    EXPECT_EQ(newer, springs.back()->first);
    EXPECT_EQ(TYPE_NODE, springs.back()->second->type);
}

// Chains left on the turret with no flag set (a holding hook caught twice
// more, and the one-held release took only the last chain) are not stuck:
// the next right click lets go of every one, each as a one-held release
// would, with a node where there is room and without one where there is not.
TEST_F(HooksTest, ReleaseWithNoFlagLetsGoOfLeftoverChains) {
    Object* far = addWorldObject(TYPE_ENEMY, ship->x + 300, ship->y, 0, 0, 10, 10);
    Object* near = addWorldObject(TYPE_PLANET, ship->x, ship->y + shipRadius + 20, 0, 0, 10, 10);
    Object* last = addWorldObject(TYPE_ENEMY, ship->x - 400, ship->y, 0, 0, 10, 10);
    catchWithHook(leftGrapHook, far);
    catchWithHook(leftGrapHook, near);
    catchWithHook(leftGrapHook, last);
    releaseHooks();
    ASSERT_FALSE(leftHookGrappling);
    ASSERT_FALSE(rightHookGrappling);
    ASSERT_EQ(2u, turretChains().size());
    const size_t objectCount = objects.size();
    const size_t springCount = springs.size();

    releaseHooks();
    EXPECT_TRUE(turretChains().empty());
    EXPECT_FALSE(far->grappled);
    EXPECT_FALSE(near->grappled);
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(rightHookGrappling);
    // One node, for the far enemy; the planet against the hull just goes.
    ASSERT_EQ(objectCount + 1, objects.size());
    EXPECT_EQ(springCount - 1, springs.size());
    const Spring* s = springs.back();
    EXPECT_EQ(far, s->first);
    EXPECT_EQ(TYPE_NODE, s->second->type);
    EXPECT_EQ(objects.back(), s->second);
    // Both can be caught again, and the flags match the chains.
    catchWithHook(rightGrapHook, near);
    EXPECT_TRUE(near->grappled);
    expectFlagsMatchChains();
}

// With one flag set, the right flag is the one cleared if it is set.
TEST_F(HooksTest, ReleaseOneClearsTheFlagThatIsSet) {
    for (Object* hook : {leftGrapHook, rightGrapHook}) {
        Object* enemy = addWorldObject(TYPE_ENEMY, 1300, 1000);
        catchWithHook(hook, enemy);
        releaseHooks();
        EXPECT_FALSE(leftHookGrappling);
        EXPECT_FALSE(rightHookGrappling);
    }
}

TEST_F(HooksTest, ReleaseTwoTiesTheHeldObjectsTogether) {
    Object* a = addWorldObject(TYPE_ENEMY, 1300, 1000);
    Object* b = addWorldObject(TYPE_PLANET, 900, 600);
    Object* unrelatedEnd = addWorldObject(TYPE_NODE, 500, 500);
    springs.push_back(new Spring(a, unrelatedEnd, 1.0f, 3.0f));
    catchWithHook(leftGrapHook, a);
    catchWithHook(rightGrapHook, b);
    const size_t objectCount = objects.size();
    releaseHooks();

    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(rightHookGrappling);
    EXPECT_FALSE(a->grappled);
    EXPECT_FALSE(b->grappled);
    EXPECT_EQ(objectCount, objects.size());
    EXPECT_TRUE(turretChains().empty());
    ASSERT_EQ(2u, springs.size());
    const Spring* tie = springs.back();
    EXPECT_EQ(a, tie->first);
    EXPECT_EQ(b, tie->second);
    EXPECT_EQ(distanceBetween(a, b), tie->restLength);
    EXPECT_EQ(1.0f, tie->stiffness);
    EXPECT_EQ(3.0f, tie->damping);

    // Both can be caught again.
    catchWithHook(rightGrapHook, a);
    catchWithHook(leftGrapHook, b);
    EXPECT_TRUE(a->grappled);
    EXPECT_TRUE(b->grappled);
    expectFlagsMatchChains();
}

// Three chains from the turret under two flags: the first and the last one
// are tied; the middle one stays.
TEST_F(HooksTest, ReleaseTwoTakesTheFirstAndTheLastChain) {
    Object* a = addWorldObject(TYPE_ENEMY, 1300, 1000);
    Object* b = addWorldObject(TYPE_ENEMY, 1000, 1300);
    Object* c = addWorldObject(TYPE_ENEMY, 700, 1000);
    catchWithHook(leftGrapHook, a);
    catchWithHook(leftGrapHook, b);
    catchWithHook(rightGrapHook, c);
    releaseHooks();
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(rightHookGrappling);
    EXPECT_FALSE(a->grappled);
    EXPECT_TRUE(b->grappled);
    EXPECT_FALSE(c->grappled);
    const std::vector<Spring*> chains = turretChains();
    ASSERT_EQ(1u, chains.size());
    EXPECT_EQ(b, chains[0]->second);
    EXPECT_EQ(a, springs.back()->first);
    EXPECT_EQ(c, springs.back()->second);
    EXPECT_EQ(2u, springs.size());
}

// A sequence of catches and releases keeps every set flag backed by a chain.
TEST_F(HooksTest, FlagsStayBackedByChains) {
    std::vector<Object*> held;
    for (int i = 0; i < 6; i++) {
        held.push_back(addWorldObject(TYPE_ENEMY, 1100 + 60 * i, 900 + 40 * i));
    }
    const struct {
        int catchWith;  // 0 none, 2 left, 3 right
        int target;
        bool release;
    } script[] = {{2, 0, false}, {2, 1, false}, {3, 2, false}, {0, 0, true}, {3, 3, false},
                  {0, 0, true},  {2, 4, false}, {3, 5, false}, {0, 0, true}, {0, 0, true}};
    for (const auto& s : script) {
        if (s.catchWith) {
            catchWithHook(s.catchWith == 2 ? leftGrapHook : rightGrapHook, held[s.target]);
        }
        if (s.release) releaseHooks();
        expectFlagsMatchChains();
        // Every object with a chain from the turret is marked held.
        for (Spring* chain : turretChains()) EXPECT_TRUE(chain->second->grappled);
    }
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(rightHookGrappling);
}

}  // namespace

namespace {

// A hook is placed by its connector, so it moves with the ship. Near a planet
// the motion pass adds the pull to the hook's velocity at every step; that
// velocity must not pile up unseen, or the next bounce or shot on the hook
// hands it on. Home, in flight and holding, in a well for several seconds.
TEST_F(HooksTest, HookMovesWithTheShipInAGravityWell) {
    addWorldObject(TYPE_PLANET, 1000, 1400, 0, 0, 3e11f, 100, 1000);
    Object* enemy = addWorldObject(TYPE_ENEMY, 1000, 850, 0, 0, 20, 16, 500);
    enemy->enemyKind = 1;
    enemy->loaded = false;
    enemy->reloadTime = 1 << 30;  // holds its fire
    // The hooks aim up, at the enemy.
    pointerWorldX = 1000;
    pointerY = 850;
    for (int step = 0; step < 4000; step++) {
        if (step == 1000) {
            leftGrapHook->loaded = true;
            launchHook();
        }
        ASSERT_TRUE(runStep());
        for (const Object* hook : {leftGrapHook, rightGrapHook}) {
            ASSERT_EQ(ship->vx, hook->vx) << "step " << step;
            ASSERT_EQ(ship->vy, hook->vy) << "step " << step;
        }
    }
    // The launched hook caught the enemy on its way, and the ship was moving.
    EXPECT_TRUE(leftHookGrappling);
    EXPECT_NE(0.0f, ship->vy);
}

}  // namespace
