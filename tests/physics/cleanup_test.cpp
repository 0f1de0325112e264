/*
 * Drives the removal of dead objects and checks what is left in the global lists afterwards. An
 * object is marked by setting its type to TYPE_DEAD, either by hand or through collisionDetect()
 * with a black hole; a cleaning pass then acts on the mark. cleanupSprings() drops the springs
 * with a dead end and may release a hook, cleanup() on most lists only unlinks, and
 * cleanup(&objects) also destroys. That last call therefore has to follow the others, which still
 * read the dead object.
 */
#include "physics/cleanup.h"

#include <gtest/gtest.h>

#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/collision.h"
#include "physics/gravity.h"
#include "physics/spring.h"
#include "support/physics_world.h"
#include "support/test_world.h"

namespace {

class CleanupTest : public PhysicsWorld {
protected:
    // The frame's clean-up, in its order.
    static void cleanupFrame() {
        // Springs hold pointers to both ends, so they go while a dead end can still be read.
        cleanupSprings();
        cleanup(&dynamicMasses);
        cleanup(&drawables);
        cleanup(&ennemies);
        // Last, because this pass deletes: any list cleaned after it could still hold a pointer to
        // freed memory.
        cleanup(&objects);
    }
};

TEST_F(CleanupTest, LostCatchFreesTheLeftHookFirst) {
    const struct {
        bool left, right;  // grappling before
        bool leftAfter, rightAfter;
    } cases[] = {
        {true, true, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        for (bool turretFirst : {true, false}) {
            Object* turretEnd = new Object(2, 6, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 0, 1);
            ship->addChild(turretEnd, 0, 0, 0, true, true, true, false);
            Object* caught = addWorldObject(TYPE_ENEMY, 100, 100);
            caught->type = TYPE_DEAD;
            // The turret is tried at either end, since the outcome must not depend on which end of
            // the spring died. One spring per round means one lost catch per call: with both hooks
            // grappling, only the left is freed and the right keeps its hold.
            springs.push_back(turretFirst ? new Spring(turretEnd, caught, 1, 3)
                                          : new Spring(caught, turretEnd, 1, 3));
            leftHookGrappling = c.left;
            rightHookGrappling = c.right;
            cleanupSprings();
            EXPECT_TRUE(springs.empty());
            EXPECT_EQ(c.leftAfter, leftHookGrappling) << c.left << c.right;
            EXPECT_EQ(c.rightAfter, rightHookGrappling) << c.left << c.right;
        }
    }
}

TEST_F(CleanupTest, SpringsGoWithADeadEndOnly) {
    Object* a = addWorldObject(TYPE_NODE, 0, 0);
    Object* b = addWorldObject(TYPE_NODE, 50, 0);
    Object* c = addWorldObject(TYPE_NODE, 100, 0);
    Object* d = addWorldObject(TYPE_ENEMY, 150, 0);
    Spring* alive = new Spring(a, b, 1, 3);
    Spring* oneDead = new Spring(b, c, 1, 3);
    Spring* bothDead = new Spring(c, d, 1, 3);
    // Like oneDead, this has a living first end and a dead second one; sharing the living a with
    // the spring that stays does not save it.
    Spring* exploding = new Spring(a, d, 1, 3);
    springs = {alive, oneDead, bothDead, exploding};
    c->type = TYPE_DEAD;
    d->type = TYPE_DEAD;
    leftHookGrappling = true;
    rightHookGrappling = true;
    cleanupSprings();
    EXPECT_EQ((std::list<Spring*>{alive}), springs);
    // No turret at either end: the hooks keep their catches.
    EXPECT_TRUE(leftHookGrappling);
    EXPECT_TRUE(rightHookGrappling);
}

TEST_F(CleanupTest, DeadObjectIsUnlinkedEverywhereAndDestroyedOnceByObjects) {
    Object* enemy = addWorldObject(TYPE_ENEMY, 300, 300);
    Object* gun = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 0, 100);
    // The gun keeps TYPE_TURRET throughout, so no pass removes it on its own account; it can leave
    // this list only when its parent is destroyed.
    drawables.push_back(gun);
    Connector* link = enemy->addChild(gun, 5, 5, 0, true, false, false, true);
    Object* living = addWorldObject(TYPE_ENEMY, 500, 300);
    enemy->type = TYPE_DEAD;

    cleanup(&dynamicMasses);
    cleanup(&drawables);
    cleanup(&ennemies);
    EXPECT_FALSE(listContains(dynamicMasses, enemy));
    EXPECT_FALSE(listContains(drawables, enemy));
    EXPECT_FALSE(listContains(ennemies, enemy));
    // Only unlinked so far: its gun is still attached.
    EXPECT_TRUE(listContains(objects, enemy));
    EXPECT_TRUE(listContains(connectors, link));
    EXPECT_TRUE(listContains(drawables, gun));

    cleanup(&objects);
    // From here enemy, gun and link are mere addresses: they may be compared with list entries but
    // not dereferenced.
    EXPECT_FALSE(listContains(objects, enemy));
    EXPECT_TRUE(connectors.empty());  // destroyed, with its gun
    EXPECT_FALSE(listContains(drawables, gun));
    // A second pass must find nothing more to destroy and leave the living in their order.
    cleanup(&objects);
    EXPECT_EQ((std::list<Object*>{ship, living}), objects);
    EXPECT_EQ((std::list<Object*>{living}), ennemies);
}

TEST_F(CleanupTest, ExplodingObjectsAndTheShipStay) {
    Object* exploding = addWorldObject(TYPE_MINE, 300, 300);
    exploding->type = TYPE_EXPLODING;
    ship->type = TYPE_DEAD;  // never happens in play; the ship is kept anyway
    cleanup(&dynamicMasses);
    cleanup(&objects);
    EXPECT_TRUE(listContains(objects, ship));
    EXPECT_TRUE(listContains(dynamicMasses, ship));
    EXPECT_TRUE(listContains(objects, exploding));
    ship->type = TYPE_SHIP;
}

// A black hole swallowing another attractor: the victim must leave the
// gravity sources before it is destroyed.
TEST_F(CleanupTest, SwallowedAttractorLeavesTheGravitySources) {
    for (int victimType : {TYPE_BLACK_HOLE, TYPE_PLANET}) {
        resetWorld();
        Object* hole = addWorldObject(TYPE_BLACK_HOLE, 300, 300, 0, 0, 1e12f, 30);
        // The centres are 20 px apart and the radii sum to 60, so the two overlap. The left edges
        // are 270 and 290, which puts the hole first in the sweep and makes it the swallower even
        // when both are black holes.
        Object* victim = addWorldObject(victimType, 320, 300, 0, 0, 1e12f, 30);
        Object* rock = addWorldObject(TYPE_NODE, 700, 300);
        collisionDetect(&objects);
        ASSERT_EQ(TYPE_DEAD, victim->type);
        cleanupFrame();
        // cleanupFrame() has no call for this list, so the victim has to leave it as a result of
        // the other passes.
        EXPECT_EQ((std::list<Object*>{hole}), attractingMasses);
        EXPECT_FALSE(listContains(objects, victim));
        applyGravity();
        // The remaining hole lies 400 px to the left of the rock, hence a negative pull along x.
        EXPECT_LT(rock->fx, 0.0f);
    }
}

// A projectile can outlive the enemy that fired it when a black hole
// swallows the enemy; it must not keep a pointer to it.
TEST_F(CleanupTest, ProjectilesOfADestroyedShooterBecomeTheirOwnOwners) {
    Object* shooter = addWorldObject(TYPE_ENEMY, 300, 300);
    Object* other = addWorldObject(TYPE_ENEMY, 900, 300);
    Object* bolt = addWorldObject(TYPE_LIGHTNING, 600, 300, 0, 0, 1, 3, 50);
    Object* rail = addWorldObject(TYPE_RAIL, 650, 300, 0, 0, 1, 3, 50);
    Object* kept = addWorldObject(TYPE_BULLET, 950, 300, 0, 0, 1, 3, 50);
    bolt->owner = shooter;
    rail->owner = shooter;
    // The control case: this owner stands far from the black hole and survives, so the pointer
    // must stay as it is.
    kept->owner = other;
    addWorldObject(TYPE_BLACK_HOLE, 320, 300, 0, 0, 1e12f, 30);
    collisionDetect(&objects);
    ASSERT_EQ(TYPE_DEAD, shooter->type);
    cleanupFrame();
    EXPECT_FALSE(listContains(objects, shooter));
    // Pointing at itself, the projectile has an owner that exists as long as it does.
    EXPECT_EQ(bolt, bolt->owner);
    EXPECT_EQ(rail, rail->owner);
    EXPECT_EQ(other, kept->owner);
}

}  // namespace
