/*
 * Checks Object::update, the step that turns gathered forces into velocity and position, wraps the
 * heading, runs the reload timer and carries an object from alive through exploding to dead. Most
 * tests make one object, set its fields directly and call update(1) a counted number of times,
 * because lifetimes and explosions are measured in updates. Forces and spin last for one step, so
 * a test that wants a steady push must set them again. The last fixture runs with a mixer, since a
 * death near the ship also plays a sound and lowers numEnemies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/collision.h"
#include "physics/gravity.h"
#include "support/headless_game.h"
#include "support/physics_world.h"
#include "support/test_world.h"

namespace {

class MotionTest : public PhysicsWorld {
protected:
    // Health comes before mass here, the reverse of addWorldObject, because more tests vary
    // health. The object rests at (100, 100) with radius 5.
    Object* make(int type, float health = 100, float mass = 10) {
        return addWorldObject(type, 100, 100, 0, 0, mass, 5, health);
    }
};

TEST_F(MotionTest, ForceBecomesVelocityThenPositionAndIsCleared) {
    Object* o = make(TYPE_NODE, 100, 4);
    o->vx = 0.5f;
    o->fx = 2;
    o->fy = -1;
    o->spin = 0.25f;
    o->update(1);
    // 0.5 + 2 / 4 = 1. The position then moves by this new velocity and not by the old 0.5, which
    // is why x becomes 101.
    EXPECT_FLOAT_EQ(1.0f, o->vx);
    EXPECT_FLOAT_EQ(-0.25f, o->vy);
    EXPECT_FLOAT_EQ(101.0f, o->x);
    EXPECT_FLOAT_EQ(99.75f, o->y);
    EXPECT_FLOAT_EQ(0.25f, o->angle);
    EXPECT_EQ(0.0f, o->fx);
    EXPECT_EQ(0.0f, o->fy);
    EXPECT_EQ(0.0f, o->spin);
    o->update(1);  // nothing pushes any more: constant velocity, no turn
    EXPECT_FLOAT_EQ(102.0f, o->x);
    EXPECT_FLOAT_EQ(0.25f, o->angle);
}

TEST_F(MotionTest, BodiesAndTheDeadAreNotMoved) {
    for (int type : {TYPE_DEAD, TYPE_BLACK_HOLE, TYPE_PLANET, TYPE_SUN}) {
        // Health 0 would start an explosion in an ordinary object. Here the type must survive as
        // well, and the force is not even cleared, so update leaves these types alone entirely.
        Object* o = make(type, 0);
        o->vx = 1;
        o->fx = 5;
        o->update(1);
        EXPECT_EQ(100.0f, o->x) << type;
        EXPECT_EQ(1.0f, o->vx) << type;
        EXPECT_EQ(5.0f, o->fx) << type;
        EXPECT_EQ(type, o->type);
    }
}

// Only whole turns are removed, toward zero: -7 becomes about -0.72 and is not lifted to 5.57. In
// the third row the spin is added before the wrap, 6 + 0.5 = 6.5, which leaves about 0.22.
TEST_F(MotionTest, HeadingKeepsItsSignWhenWrapped) {
    const struct {
        float angle;
        float spin;
        float expected;
    } cases[] = {
        {-7.0f, 0, static_cast<float>(-7.0 + 6.283185307179586)},
        {7.0f, 0, static_cast<float>(7.0 - 6.283185307179586)},
        {6.0f, 0.5f, static_cast<float>(6.5 - 6.283185307179586)},
        {-1.0f, 0, -1.0f},
    };
    for (const auto& c : cases) {
        Object* o = make(TYPE_NODE);
        o->angle = c.angle;
        o->spin = c.spin;
        o->update(1);
        EXPECT_FLOAT_EQ(c.expected, o->angle) << c.angle;
    }
    // Guards the table itself: the first expected value has to be negative, or the row would not
    // show that the sign is kept.
    EXPECT_LT(static_cast<float>(-7.0 + 6.283185307179586), 0.0f);
}

TEST_F(MotionTest, ShipSpeedIsCappedBeforeItMoves) {
    shipMaxSpeed = 0.6f;
    ship->x = 100;
    ship->y = 100;
    ship->vx = 0.3f;
    ship->vy = 0.4f;
    ship->fx = 3.0f;  // mass 10: +0.3, +0.4 -> speed 1.0
    ship->fy = 4.0f;
    ship->update(1);
    // The velocity (0.6, 0.8) of length 1 is scaled by 0.6 / 1, so its direction stays. The
    // position moves by the capped values, which shows that the cap comes before the move.
    EXPECT_FLOAT_EQ(0.36f, ship->vx);
    EXPECT_FLOAT_EQ(0.48f, ship->vy);
    EXPECT_FLOAT_EQ(100.36f, ship->x);
    EXPECT_FLOAT_EQ(100.48f, ship->y);

    Object* node = make(TYPE_NODE);  // no cap for anything else
    node->vx = 0.3f;
    node->vy = 0.4f;
    node->fx = 3.0f;
    node->fy = 4.0f;
    node->update(1);
    EXPECT_FLOAT_EQ(0.6f, node->vx);
    EXPECT_FLOAT_EQ(0.8f, node->vy);
}

// Updates until `loaded` is set again after clearing it; returns how many.
int updatesToReload(Object* o) {
    o->loaded = false;
    for (int n = 1; n <= 10000; n++) {
        o->update(1);
        if (o->loaded) return n;
    }
    return -1;
}

// A pull from centres a hair's breadth apart can be infinite or not a number:
// the body stops on that axis. Finite speeds, however high, are kept.
TEST_F(MotionTest, VelocitiesThatAreNoFiniteNumberStopTheBody) {
    const float inf = INFINITY;
    // The axes are judged separately: in the last row x stops because its force is not a number,
    // while y still gains 5 / 10 = 0.5. The rows with 1e30 show that size alone is no reason to
    // stop.
    const struct {
        float fx, fy;  // force on a body of mass 10, for one step
        float vx, vy;  // the velocity it moves with
    } cases[] = {
        {990, -990, 99, -99},
        {1e30f, -2e20f, 1e29f, -2e19f},
        {inf, -inf, 0, 0},
        {NAN, 5, 0, 0.5f},
    };
    for (const auto& c : cases) {
        Object* o = make(TYPE_ENEMY);
        o->fx = c.fx;
        o->fy = c.fy;
        o->update(1);
        EXPECT_EQ(c.vx, o->vx) << c.fx;
        EXPECT_EQ(c.vy, o->vy) << c.fx;
        // A stopped axis must also leave the position at 100, so the check on the velocity has to
        // come before the move.
        EXPECT_EQ(100 + c.vx, o->x) << c.fx;
        EXPECT_EQ(100 + c.vy, o->y) << c.fx;
    }
}

// The level fuzzer's first finding: an enemy 1e-30 px from the centre of a
// planet of radius 0 is pulled with an infinite force; the world stays finite.
TEST_F(MotionTest, PullAtAHairsBreadthLeavesTheWorldFinite) {
    addWorldObject(TYPE_PLANET, 0, 0, 0, 0, 1e15f, 0, 100);
    Object* enemy = addWorldObject(TYPE_ENEMY, 0, 1e-30f, 0, 0, 110, 24, 450);
    // Gravity, collision and motion run in this order for several rounds, so that a bad number
    // from one step would have the chance to spread through the next.
    for (int i = 0; i < 3; i++) {
        applyGravity();
        collisionDetect(&objects);
        enemy->update(1);
    }
    EXPECT_TRUE(std::isfinite(enemy->x) && std::isfinite(enemy->y));
    EXPECT_TRUE(std::isfinite(enemy->vx) && std::isfinite(enemy->vy));
}

TEST_F(MotionTest, ReloadTakesReloadTimeUpdates) {
    const struct {
        int reloadTime;
        int updates;
    } cases[] = {{500, 500}, {1, 1}, {0, 1}, {-5, 1}};
    // The flag is tested after the count goes up, so a reload time of zero or less still costs one
    // update: 0 and -5 both give 1.
    for (const auto& c : cases) {
        Object* o = make(TYPE_ENEMY);
        o->reloadTime = c.reloadTime;
        EXPECT_EQ(c.updates, updatesToReload(o)) << c.reloadTime;
        EXPECT_EQ(0, o->reloadTimer);
    }
    Object* never = make(TYPE_ENEMY);
    never->reloadTime = 3;
    // The timer stands still while the object is loaded. If it ran on, the next reload would start
    // partly finished and end early.
    for (int n = 0; n < 10; n++) never->update(1);
    EXPECT_EQ(0, never->reloadTimer);
    EXPECT_TRUE(never->loaded);
}

TEST_F(MotionTest, TimedObjectsDieAtTheEndOfTheirLifetime) {
    // For these types health doubles as the remaining lifetime and falls by 1 per update: 7 leaves
    // 1 after six updates, and the seventh ends it. Lightning goes straight to dead without an
    // explosion, and a BFG shot carries its marker in enemyKind.
    const struct {
        int type;
        int afterDeath;
        int enemyKind;
    } cases[] = {
        {TYPE_BULLET, TYPE_EXPLODING, -1},
        {TYPE_LIGHTNING, TYPE_DEAD, -1},
        {TYPE_SHREDDER, TYPE_EXPLODING, -1},
        {TYPE_RAIL, TYPE_EXPLODING, -1},
        {TYPE_BFG, TYPE_EXPLODING, BFG_EXPLOSION_MARKER},
    };
    for (const auto& c : cases) {
        Object* o = make(c.type, 7);
        for (int n = 0; n < 6; n++) o->update(1);
        EXPECT_EQ(c.type, o->type);
        EXPECT_EQ(1.0f, o->health);
        o->update(1);  // 7 - 7 = 0 is not above 0
        EXPECT_EQ(c.afterDeath, o->type) << c.type;
        // Death replaces the health by this small positive number, so code that looks at an
        // exploding object must not expect zero or less.
        EXPECT_EQ(1e-6f, o->health) << c.type;
        EXPECT_EQ(c.enemyKind, o->enemyKind) << c.type;
    }
}

TEST_F(MotionTest, MinesAndNodesOnlyLoseHealthByDamage) {
    // Twenty updates are far more than the health of 7 would last if it ran down with time as it
    // does for shots.
    for (int type : {TYPE_MINE, TYPE_NODE, TYPE_ENEMY}) {
        Object* o = make(type, 7);
        for (int n = 0; n < 20; n++) o->update(1);
        EXPECT_EQ(7.0f, o->health) << type;
        EXPECT_EQ(type, o->type);
    }
}

TEST_F(MotionTest, HooksNeverDie) {
    for (int type : {TYPE_LEFT_HOOK, TYPE_RIGHT_HOOK}) {
        // A health of -50 would kill an ordinary object at its first update. The hook keeps it
        // unchanged and goes on moving, 600 steps of 1 px from 100 to 700.
        Object* hook = make(type, -50);
        hook->vx = 1;
        for (int n = 0; n < 600; n++) hook->update(1);
        EXPECT_EQ(type, hook->type);
        EXPECT_EQ(-50.0f, hook->health);
        EXPECT_FLOAT_EQ(700.0f, hook->x);
    }
}

TEST_F(MotionTest, ExplosionLastsFiveHundredStepsThenTheObjectIsDead) {
    Object* o = make(TYPE_MINE, 0);
    o->vx = 0.5f;
    // This update notices the death and changes the type but also moves the object, so it is not
    // one of the 500 exploding steps. That makes 1 + 500 = 501 moves of 0.5 px.
    o->update(1);
    ASSERT_EQ(TYPE_EXPLODING, o->type);
    for (int n = 0; n < 499; n++) o->update(1);
    EXPECT_EQ(TYPE_EXPLODING, o->type);
    o->update(1);
    EXPECT_EQ(TYPE_DEAD, o->type);
    const float x = o->x;  // still moved while exploding, not once dead
    EXPECT_FLOAT_EQ(100.0f + 501 * 0.5f, x);
    o->update(1);
    EXPECT_EQ(x, o->x);
}

TEST_F(MotionTest, ShipExplodesForeverAndEndsTheGame) {
    ship->health = -3;
    ship->update(1);
    ASSERT_EQ(TYPE_EXPLODING, ship->type);
    for (int n = 0; n < 499; n++) ship->update(1);
    EXPECT_FALSE(gameOver);
    // Other objects turn dead at this step. The ship sets gameOver instead and stays exploding, so
    // it is still there for whatever runs afterwards.
    ship->update(1);  // the 500th exploding step
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(TYPE_EXPLODING, ship->type);
    for (int n = 0; n < 100; n++) ship->update(1);
    EXPECT_EQ(TYPE_EXPLODING, ship->type);
    // The health grows while the ship explodes and has no stop at the 500th step.
    EXPECT_GT(ship->health, 10.0f);
}

// The second flag of addChild decides whether a child hands its force on. What is handed on is
// taken from the child, so it counts once; the other child keeps its 100 untouched, and neither
// child's mass enters the division.
TEST_F(MotionTest, ForcesOfTransmittingChildrenMoveTheParent) {
    Object* parent = make(TYPE_ENEMY, 100, 2);
    Object* passing = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 0, 1);
    Object* keeping = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 0, 1);
    parent->addChild(passing, 0, 0, 0, true, true, true, false);
    parent->addChild(keeping, 0, 0, 0, true, false, false, true);
    passing->fx = 4;
    passing->fy = -2;
    keeping->fx = 100;
    keeping->fy = 100;
    parent->fx = 1;
    parent->update(1);
    EXPECT_FLOAT_EQ(2.5f, parent->vx);  // (1 + 4) / 2
    EXPECT_FLOAT_EQ(-1.0f, parent->vy);
    EXPECT_EQ(0.0f, passing->fx);
    EXPECT_EQ(0.0f, passing->fy);
    EXPECT_EQ(100.0f, keeping->fx);
    EXPECT_EQ(100.0f, keeping->fy);
}

// Deaths near the ship are heard: this needs the mixer.
class MotionSoundTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        setTestTuning();
        Mix_HaltChannel(-1);
        ship = addWorldObject(TYPE_SHIP, 1000, 1000, 0, 0, 10, 20, 1000);
    }
    // Counts the busy channels from 33 to 40. Mix_Playing gives 1 or 0 for a single channel, so
    // the sum is the number of explosions sounding.
    int explosionsPlaying() {
        int n = 0;
        for (int ch = 33; ch <= 40; ch++) n += Mix_Playing(ch);
        return n;
    }
};

TEST_F(MotionSoundTest, EnemyDeathCountsAndSoundsOnce) {
    numEnemies = 3;
    Object* enemy = addWorldObject(TYPE_ENEMY, 1100, 1000, 0, 0, 10, 20, 5);
    enemy->health = -10;
    enemy->update(1);
    // The enemy is taken off the count when it starts to explode, not when it is dead. The later
    // checks make sure that the 500 exploding steps and the dead state do not count it again.
    EXPECT_EQ(2, numEnemies);
    EXPECT_EQ(1, explosionsPlaying());
    EXPECT_EQ(TYPE_EXPLODING, enemy->type);
    for (int n = 0; n < 499; n++) enemy->update(1);
    EXPECT_EQ(TYPE_EXPLODING, enemy->type);
    enemy->update(1);
    EXPECT_EQ(TYPE_DEAD, enemy->type);
    for (int n = 0; n < 10; n++) enemy->update(1);
    EXPECT_EQ(2, numEnemies);
    EXPECT_EQ(1, explosionsPlaying());
}

TEST_F(MotionSoundTest, OnlyBodiesExplodeAudibly) {
    const struct {
        int type;
        int sounds;
    } cases[] = {{TYPE_NODE, 1}, {TYPE_ENEMY, 1}, {TYPE_MINE, 0}, {TYPE_BULLET, 0}, {TYPE_BFG, 0}};
    for (const auto& c : cases) {
        // Silences the previous case; its explosion could still be playing and would be added to
        // this one.
        Mix_HaltChannel(-1);
        Object* o = addWorldObject(c.type, 1100, 1000, 0, 0, 10, 20, 0);
        o->update(1);
        EXPECT_EQ(c.sounds, explosionsPlaying()) << c.type;
    }
    Mix_HaltChannel(-1);
    // A node is audible at 100 px, so its silence at 1000 px comes from the distance and not from
    // its type.
    Object* far = addWorldObject(TYPE_NODE, 2000, 1000, 0, 0, 10, 20, 0);
    far->update(1);
    EXPECT_EQ(0, explosionsPlaying());
}

}  // namespace
