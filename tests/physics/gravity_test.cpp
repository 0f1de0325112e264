/*
 * Checks applyGravity, which adds to each listed dynamic mass the pull G M m / r^2 of the planets,
 * suns and black holes in the world. The tests place bodies and light nodes, run one gravity pass
 * and read the accumulated forces, or let Object::update turn them into velocity. Positions are
 * chosen so that distances come out round, mostly 500 px through 3-4-5 triangles. Forces pile up
 * in fx and fy until an update clears them, so each test starts from fresh objects.
 */
#include "physics/gravity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/object.h"
#include "core/world_lists.h"
#include "support/physics_world.h"
#include "support/test_world.h"

namespace {

class GravityTest : public PhysicsWorld {
protected:
    void SetUp() override {
        PhysicsWorld::SetUp();
        // The ship is a dynamic mass too; keep it out of these sums.
        dynamicMasses.remove(ship);
    }
};

TEST_F(GravityTest, VelocityChangeDoesNotDependOnTheMass) {
    // This is 60 / 250000 = 2.4e-4 px per ms gained in one step, with no mass of the pulled object
    // in it: the force grows with that mass and update divides by it again.
    const double expected = 6e-11 * 1e12 / (500.0 * 500.0);  // G M / r^2
    addWorldObject(TYPE_PLANET, 1000, 1000, 0, 0, 1e12f, 100);
    for (float mass : {0.5f, 10.0f, 2000.0f}) {
        Object* o = addWorldObject(TYPE_NODE, 1500, 1000, 0, 0, mass);
        applyGravity();
        o->update(1);
        // Takes the finished node off the list so that the next round's pass acts on the new node
        // alone.
        dynamicMasses.remove(o);
        EXPECT_NEAR(-expected, o->vx, expected * 1e-5) << mass;
        EXPECT_EQ(0.0f, o->vy) << mass;
    }
}

TEST_F(GravityTest, PullPointsAtTheBodyAndHasNoReaction) {
    Object* planet = addWorldObject(TYPE_PLANET, 1000, 1000, 0, 0, 1e12f, 100);
    Object* o = addWorldObject(TYPE_NODE, 1300, 1400, 0, 0, 10);  // 500 px away
    applyGravity();
    const float f = static_cast<float>(6e-11 * 1e12 * 10 / (500.0 * 500.0));
    // The way to the planet is (-300, -400) over 500 px, which gives the direction (-0.6, -0.8).
    // Here f is 600 / 250000 = 0.0024.
    EXPECT_NEAR(-0.6f * f, o->fx, f * 1e-5f);
    EXPECT_NEAR(-0.8f * f, o->fy, f * 1e-5f);
    EXPECT_EQ(0.0f, planet->fx);
    EXPECT_EQ(0.0f, planet->fy);
}

TEST_F(GravityTest, AllBodiesPullAlikeAndForcesAddUp) {
    for (int type : {TYPE_BLACK_HOLE, TYPE_PLANET, TYPE_SUN}) {
        // Each body type needs an empty world, otherwise the pair from the previous round would go
        // on pulling.
        resetWorld();
        addWorldObject(type, 600, 1000, 0, 0, 1e12f, 50);
        addWorldObject(type, 1400, 1000, 0, 0, 1e12f, 50);
        Object* balanced = addWorldObject(TYPE_NODE, 1000, 1000, 0, 0, 10);
        Object* pulled = addWorldObject(TYPE_NODE, 1000, 700, 0, 0, 10);  // 500 px from each
        balanced->fx = 0.25f;  // gravity adds to what is there
        applyGravity();
        EXPECT_EQ(0.25f, balanced->fx) << type;
        EXPECT_EQ(0.0f, balanced->fy) << type;
        EXPECT_NEAR(0.0f, pulled->fx, 1e-9f) << type;
        const float f = static_cast<float>(6e-11 * 1e12 * 10 / (500.0 * 500.0));
        // Each body lies 400 px to the side and 300 px down. The sideways parts cancel, and the
        // two downward parts of 300 / 500 = 0.6 add up.
        EXPECT_NEAR(2 * 0.6f * f, pulled->fy, f * 1e-5f) << type;
    }
}

TEST_F(GravityTest, PullsAcrossTheShipsHalfNeverAcrossTheEdge) {
    placeShip(1000, 1000);
    addWorldObject(TYPE_PLANET, 100, 1000, 0, 0, 1e12f, 50);
    Object* o = addWorldObject(TYPE_NODE, 1900, 1000, 0, 0, 10);
    applyGravity();
    // In a world 2000 px wide the way over the edge would be only 200 px, and the force would then
    // be 81 times as large and point to the right.
    EXPECT_LT(o->fx, 0.0f);  // toward x 100, the long way through the ship's side
    const float f = static_cast<float>(6e-11 * 1e12 * 10 / (1800.0 * 1800.0));
    EXPECT_NEAR(-f, o->fx, f * 1e-5f);
}

TEST_F(GravityTest, MassAtTheCentreFeelsNothingFromThatBody) {
    addWorldObject(TYPE_PLANET, 1000, 1000, 0, 0, 1e12f, 100);
    addWorldObject(TYPE_SUN, 1000, 1500, 0, 0, 1e12f, 100);
    // At distance zero the direction would be 0 / 0, so that body has to be passed over without
    // ending the sum for the others.
    Object* centred = addWorldObject(TYPE_NODE, 1000, 1000, 0, 0, 10);
    applyGravity();
    EXPECT_EQ(0.0f, centred->fx);
    EXPECT_FALSE(std::isnan(centred->fy));
    const float f = static_cast<float>(6e-11 * 1e12 * 10 / (500.0 * 500.0));
    EXPECT_NEAR(f, centred->fy, f * 1e-5f);  // the sun still pulls
}

TEST_F(GravityTest, NothingToPullOrNothingPulling) {
    Object* o = addWorldObject(TYPE_NODE, 1000, 1000, 0, 0, 10);
    applyGravity();
    EXPECT_EQ(0.0f, o->fx);
    // The node stays in the world but is no longer a dynamic mass, so a planet 500 px away has
    // nothing to act on.
    dynamicMasses.clear();
    Object* planet = addWorldObject(TYPE_PLANET, 1500, 1000, 0, 0, 1e12f, 100);
    applyGravity();
    EXPECT_EQ(0.0f, o->fx);
    EXPECT_EQ(0.0f, planet->fx);
}

}  // namespace
