// What the playtest's damage log calls the things that hit the hull: a chain
// node is told by what holds it, since a node on the ship's own chain, one
// swinging on an enemy's chain and one drifting free are met in very
// different ways; an enemy in tow is told from one that comes at the ship.
#include <gtest/gtest.h>

#include "core/object.h"
#include "core/world_lists.h"
#include "physics/damage_observer.h"
#include "physics/spring.h"
#include "playtest/damage_log.h"
#include "support/physics_world.h"
#include "support/test_world.h"

namespace {

// A log listening to the game's damage observer, and blows to the ship
// dealt through that observer a fifth of a second apart.
class DamageLogTest : public PhysicsWorld {
protected:
    void SetUp() override {
        PhysicsWorld::SetUp();
        log.listen(&clock);
    }
    void TearDown() override {
        damageObserver = nullptr;
        PhysicsWorld::TearDown();
    }
    void hit(const Object* source, float amount) {
        clock += 200;
        ship->health -= amount;
        damageObserver({DAMAGE_IMPACT, ship, source, amount, 0.3f});
    }
    long clock = 0;
    DamageLog log;
};

TEST_F(DamageLogTest, TellsChainNodesApartByWhatHoldsThem) {
    placeShip(500, 500);
    Object* held = addWorldObject(TYPE_NODE, 530, 500);
    held->grappled = 1;
    Object* onEnemy = addWorldObject(TYPE_NODE, 470, 500);
    Object* scout = addWorldObject(TYPE_ENEMY, 300, 500);
    scout->enemyKind = 1;
    springs.push_back(new Spring(scout, onEnemy, 1, 3));
    // Tied to the enemy's node first and to the enemy after: told by the enemy.
    Object* onBoth = addWorldObject(TYPE_NODE, 500, 530);
    springs.push_back(new Spring(onBoth, onEnemy, 1, 3));
    springs.push_back(new Spring(scout, onBoth, 1, 3));
    // Two nodes on one chain between them, nothing else.
    Object* pairA = addWorldObject(TYPE_NODE, 520, 520);
    Object* pairB = addWorldObject(TYPE_NODE, 540, 540);
    springs.push_back(new Spring(pairA, pairB, 1, 3));
    Object* loose = addWorldObject(TYPE_NODE, 500, 470);
    Object* towed = addWorldObject(TYPE_ENEMY, 520, 480);
    towed->enemyKind = 1;
    towed->grappled = 1;

    struct Case {
        const Object* source;
        const char* cause;
    };
    const Case cases[] = {
        {held, "ram by held chain node"},
        {onEnemy, "ram by chain node on enemy 1"},
        {onBoth, "ram by chain node on enemy 1"},
        {pairA, "ram by chain node on a chain node"},
        {pairB, "ram by chain node on a chain node"},
        {loose, "ram by loose chain node"},
        {scout, "ram by enemy 1"},
        {towed, "ram by held enemy 1"},
    };
    for (const Case& c : cases) hit(c.source, 50);
    ASSERT_EQ(log.losses.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); i++) EXPECT_EQ(log.losses[i].cause, cases[i].cause);
}

// The run's totals by cause: every loss counted once, what was not there to
// lose left out, the largest first.
TEST_F(DamageLogTest, TotalsByCauseAddUpWhatTheHullLost) {
    placeShip(500, 500);
    Object* scout = addWorldObject(TYPE_ENEMY, 300, 500);
    scout->enemyKind = 1;
    Object* loose = addWorldObject(TYPE_NODE, 500, 470);
    hit(scout, 100);
    hit(loose, 300);
    hit(scout, 250);
    hit(loose, 500);
    // The last blow found 350 left of the hull.
    const auto totals = log.totalsByCause();
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].first, "ram by loose chain node");
    EXPECT_FLOAT_EQ(totals[0].second, 650);
    EXPECT_EQ(totals[1].first, "ram by enemy 1");
    EXPECT_FLOAT_EQ(totals[1].second, 350);
}

}  // namespace
