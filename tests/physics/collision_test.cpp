#include "physics/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <random>
#include <set>
#include <vector>

#include "audio/sound.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/spring.h"
#include "support/headless_game.h"
#include "support/physics_world.h"
#include "support/test_world.h"

namespace {

class CollisionTest : public PhysicsWorld {
protected:
    void SetUp() override {
        PhysicsWorld::SetUp();
        // A hook catch ties the caught object to the turret.
        turret = new Object(2, 6, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 0, 1);
        ship->addChild(turret, 0, 0, 0, true, true, true, false);
    }

    static Object* body(int type, float x, float y, float radius = 10, float mass = 10,
                        float health = 100) {
        return addWorldObject(type, x, y, 0, 0, mass, radius, health);
    }
};

float distance(const Object* a, const Object* b) {
    const float dx = b->x - a->x;
    const float dy = b->y - a->y;
    return static_cast<float>(hypot(static_cast<double>(dx), static_cast<double>(dy)));
}

TEST(CmpObjectXTest, OrdersByLeftEdge) {
    Object small(1, 5, 100, 0, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 1);   // left edge 95
    Object large(1, 50, 140, 0, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 1);  // left edge 90
    Object twin(1, 10, 105, 0, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 1);   // left edge 95
    EXPECT_TRUE(cmpObjectX(&large, &small));
    EXPECT_FALSE(cmpObjectX(&small, &large));
    EXPECT_FALSE(cmpObjectX(&small, &twin));
    EXPECT_FALSE(cmpObjectX(&twin, &small));
}

// The first object at (100, 100), the second 12 px to its right; both of
// radius 10, so they overlap and the first comes first in the sweep.
enum Outcome {
    NOTHING,      // no response (also a hook catch: no bounce, no damage)
    BOUNCE,       // parted, both flash
    HIT_SECOND,   // the first is a projectile and hits the second
    HIT_FIRST,    // the second is a projectile and hits the first
    BURN_SECOND,  // health 0
    BURN_FIRST,
    SWALLOW_SECOND,  // type -1
    SWALLOW_FIRST,
};

TEST_F(CollisionTest, ResponseByTypesInOrderOfPrecedence) {
    const struct {
        const char* what;
        int first, second;
        bool firstHeld, secondHeld;
        Outcome outcome;
    } cases[] = {
        {"ship and its hook", TYPE_SHIP, TYPE_LEFT_HOOK, false, false, NOTHING},
        {"the two hooks", TYPE_LEFT_HOOK, TYPE_RIGHT_HOOK, false, false, NOTHING},
        {"anything and a turret", TYPE_ENEMY, TYPE_TURRET, false, false, NOTHING},
        {"an explosion", TYPE_ENEMY, TYPE_EXPLODING, false, false, NOTHING},
        {"the dead", TYPE_DEAD, TYPE_NODE, false, false, NOTHING},
        {"the flame", TYPE_FLAME, TYPE_ENEMY, false, false, NOTHING},
        {"hook catches an enemy", TYPE_LEFT_HOOK, TYPE_ENEMY, false, false, NOTHING},
        {"hook catches a black hole", TYPE_RIGHT_HOOK, TYPE_BLACK_HOLE, false, false, NOTHING},
        {"hook catches a chain node", TYPE_LEFT_HOOK, TYPE_NODE, false, false, NOTHING},
        {"hook catches a planet", TYPE_PLANET, TYPE_RIGHT_HOOK, false, false, NOTHING},
        {"hook passes over a sun", TYPE_LEFT_HOOK, TYPE_SUN, false, false, NOTHING},
        {"hook bounces off a held enemy", TYPE_LEFT_HOOK, TYPE_ENEMY, false, true, BOUNCE},
        {"hook bounces off a held black hole", TYPE_BLACK_HOLE, TYPE_RIGHT_HOOK, true, false,
         BOUNCE},
        {"bullet hits a hook", TYPE_LEFT_HOOK, TYPE_BULLET, false, false, HIT_FIRST},
        {"bullet hits a sun before the sun burns", TYPE_SUN, TYPE_BULLET, false, false, HIT_FIRST},
        {"mine hits a black hole rather than being swallowed", TYPE_BLACK_HOLE, TYPE_MINE, false,
         false, HIT_FIRST},
        {"mine hits an enemy", TYPE_MINE, TYPE_ENEMY, false, false, HIT_SECOND},
        {"two projectiles: the first in the sweep acts", TYPE_BULLET, TYPE_RAIL, false, false,
         HIT_SECOND},
        {"sun burns an enemy", TYPE_SUN, TYPE_ENEMY, false, false, BURN_SECOND},
        {"sun burns the ship", TYPE_SHIP, TYPE_SUN, false, false, BURN_FIRST},
        {"sun burns a held enemy", TYPE_ENEMY, TYPE_SUN, true, false, BURN_FIRST},
        {"sun before black hole", TYPE_BLACK_HOLE, TYPE_SUN, false, false, BURN_FIRST},
        {"black hole swallows an enemy", TYPE_BLACK_HOLE, TYPE_ENEMY, false, false, SWALLOW_SECOND},
        {"black hole swallows a chain node", TYPE_NODE, TYPE_BLACK_HOLE, false, false,
         SWALLOW_FIRST},
        {"black hole swallows a planet", TYPE_PLANET, TYPE_BLACK_HOLE, false, false, SWALLOW_FIRST},
        {"the earlier black hole swallows the later", TYPE_BLACK_HOLE, TYPE_BLACK_HOLE, false,
         false, SWALLOW_SECOND},
        {"enemy and planet", TYPE_ENEMY, TYPE_PLANET, false, false, BOUNCE},
        {"ship and enemy", TYPE_SHIP, TYPE_ENEMY, false, false, BOUNCE},
        {"two chain nodes", TYPE_NODE, TYPE_NODE, false, false, BOUNCE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        Object* a = c.first == TYPE_SHIP ? placeShip(100, 100) : body(c.first, 100, 100);
        Object* b = c.second == TYPE_SHIP ? placeShip(112, 100) : body(c.second, 112, 100);
        a->grappled = c.firstHeld;
        b->grappled = c.secondHeld;
        collisionDetect(&objects);

        const bool moved = a->x != 100 || b->x != 112 || a->y != 100 || b->y != 100;
        switch (c.outcome) {
            case NOTHING:
                EXPECT_FALSE(moved);
                EXPECT_FALSE(a->hitFlash || b->hitFlash);
                EXPECT_EQ(c.first == TYPE_SHIP ? 1000.0f : 100.0f, a->health);
                EXPECT_EQ(c.second == TYPE_SHIP ? 1000.0f : 100.0f, b->health);
                break;
            case BOUNCE:
                EXPECT_FLOAT_EQ(a->radius + b->radius, distance(a, b));
                EXPECT_TRUE(a->hitFlash && b->hitFlash);
                for (Object* o : {a, b}) {
                    if (o->type == TYPE_PLANET || o->type == TYPE_BLACK_HOLE) {
                        EXPECT_EQ(o == a ? 100.0f : 112.0f, o->x);
                    }
                }
                break;
            case HIT_SECOND:
            case HIT_FIRST: {
                Object* projectile = c.outcome == HIT_SECOND ? a : b;
                Object* target = projectile == a ? b : a;
                EXPECT_FALSE(moved);
                EXPECT_EQ(0.0f, projectile->health);
                EXPECT_TRUE(target->hitFlash);
                EXPECT_LT(target->health, 100.0f);
                break;
            }
            case BURN_SECOND:
            case BURN_FIRST: {
                Object* victim = c.outcome == BURN_SECOND ? b : a;
                Object* sun = victim == a ? b : a;
                EXPECT_FALSE(moved);
                EXPECT_EQ(0.0f, victim->health);
                EXPECT_EQ(TYPE_SUN, sun->type);
                EXPECT_NE(0.0f, sun->health);
                break;
            }
            case SWALLOW_SECOND:
            case SWALLOW_FIRST: {
                Object* victim = c.outcome == SWALLOW_SECOND ? b : a;
                Object* hole = victim == a ? b : a;
                EXPECT_FALSE(moved);
                EXPECT_EQ(TYPE_DEAD, victim->type);
                EXPECT_EQ(TYPE_BLACK_HOLE, hole->type);
                break;
            }
        }
    }
}

TEST_F(CollisionTest, TouchingCirclesDoNotCollide) {
    const struct {
        float dx, dy;
        bool collide;
    } cases[] = {
        {20, 0, false},    {0, 20, false},    {12, 16, false},    {-12, -16, false},
        {19.99f, 0, true}, {0, 19.99f, true}, {12, 15.99f, true}, {14, 14, true},
    };
    for (const auto& c : cases) {
        resetWorld();
        Object* a = body(TYPE_NODE, 500, 500);
        Object* b = body(TYPE_NODE, 500 + c.dx, 500 + c.dy);
        collisionDetect(&objects);
        EXPECT_EQ(c.collide, a->hitFlash) << c.dx << "," << c.dy;
        EXPECT_EQ(c.collide, b->hitFlash) << c.dx << "," << c.dy;
    }
}

// The sweep's quick rejections must agree with the float tests wherever the
// circles lie: edges either side of zero, far from the origin, beyond the
// range of int, just touching or just overlapping.
TEST_F(CollisionTest, OverlapIsDecidedOnTheFloatsAnywhere) {
    const struct {
        float ax, ay, ar, bx, by, br;
    } cases[] = {
        {-5, 0, 5, 4, 0, 5},                  // left edges either side of zero
        {-4.99f, 0, 5, 5, 0, 5},              // a left edge at exactly zero
        {0, 0, 5, 10, 0, 5},                  // right edge on the next left edge
        {0, -0.3f, 1, 0.5f, 1.2f, 1},         // y either side of zero
        {0, 0.5f, 0.25f, 0, 0.999f, 0.25f},   // within a pixel of each other
        {0, -0.5f, 0.25f, 0, 0.001f, 0.25f},  // just apart, within a pixel
        {1e6f, -1e6f, 20, 1e6f + 10, -1e6f + 25, 20},
        {1e6f, 1e6f, 10, 1e6f, 1e6f + 20, 10},  // touching, far out
        {-3e9f, 3e9f, 300, -3e9f, 3e9f + 256, 300},
        {3e9f, -3e9f, 100, 3e9f, -3e9f - 256, 100},
        {0, 0, 10, 5, 100, 10},  // within reach in x only
    };
    for (const auto& c : cases) {
        resetWorld();
        placeShip(-4e10f, -4e10f);
        Object* a = body(TYPE_NODE, c.ax, c.ay, c.ar);
        Object* b = body(TYPE_NODE, c.bx, c.by, c.br);
        const float dx = c.bx - c.ax;
        const float dy = c.by - c.ay;
        const float rs = c.ar + c.br;
        const float d = static_cast<float>(hypot(static_cast<double>(dx), static_cast<double>(dy)));
        const bool overlap = std::fabs(dy) < rs && d < rs;
        collisionDetect(&objects);
        EXPECT_EQ(overlap, a->hitFlash) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
        EXPECT_EQ(overlap, b->hitFlash) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
    }
}

TEST_F(CollisionTest, ListIsLeftStablySortedByLeftEdge) {
    // Far apart in y, so nothing collides; left edges 40, 0, 20, 0, 20.
    Object* e40 = body(TYPE_NODE, 50, 0);
    Object* e0 = body(TYPE_NODE, 10, 100);
    Object* e20 = body(TYPE_NODE, 25, 200, 5);
    Object* e0b = body(TYPE_NODE, 30, 300, 30);
    Object* e20b = body(TYPE_NODE, 30, 400);
    collisionDetect(&objects);
    EXPECT_EQ((std::list<Object*>{e0, e0b, e20, e20b, e40, ship}), objects);
    // Equal edges keep the order the list had before the pass.
    e0->x = 20;
    e0b->x = 40;  // both left edges at 10 now
    objects.remove(e0);
    objects.push_back(e0);
    collisionDetect(&objects);
    EXPECT_EQ((std::list<Object*>{e0b, e0, e20, e20b, e40, ship}), objects);
}

TEST_F(CollisionTest, SweepSkipsFarObjectsWithoutStoppingEarly) {
    Object* a = body(TYPE_NODE, 0, 0, 5);          // right edge 5
    Object* between = body(TYPE_NODE, 3, 500, 1);  // left edge 2, far below
    Object* big = body(TYPE_NODE, 100, 0, 96);     // left edge 4, reaches a
    collisionDetect(&objects);
    EXPECT_TRUE(a->hitFlash);
    EXPECT_TRUE(big->hitFlash);
    EXPECT_FALSE(between->hitFlash);
}

// Bullets hitting bullets do not move: every overlapping pair is handled
// exactly as found, so the sweep can be compared with a test of all pairs.
TEST_F(CollisionTest, SweepFindsEveryOverlappingPair) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0, 600);
    std::uniform_real_distribution<float> size(1, 40);
    for (int i = 0; i < 300; i++)
        body(TYPE_BULLET, position(random), position(random), size(random));
    ship->x = 100000;  // out of the way
    collisionDetect(&objects);

    std::vector<Object*> sorted(objects.begin(), objects.end());
    std::set<Object*> hit;
    for (size_t i = 0; i < sorted.size(); i++) {
        for (size_t j = i + 1; j < sorted.size(); j++) {
            const Object* a = sorted[i];
            Object* b = sorted[j];
            if (a->type != TYPE_BULLET || b->type != TYPE_BULLET) continue;
            if (distance(a, b) < a->radius + b->radius) hit.insert(b);
        }
    }
    ASSERT_GT(hit.size(), 50u);
    for (Object* o : sorted) {
        if (o != ship) {
            EXPECT_EQ(hit.count(o) == 1, o->hitFlash);
        }
    }
}

TEST_F(CollisionTest, ProjectileOwnerAndDifficulty) {
    const struct {
        const char* what;
        int difficulty;
        bool ownShooter;
        int target;
        float health;  // the target's, from 100
        bool flash;
    } cases[] = {
        {"bullet inside its shooter", 0, true, TYPE_ENEMY, 100, false},
        {"bullet inside another enemy", 0, false, TYPE_ENEMY, 90, true},
        {"bullet inside another enemy, ship 1", 1, false, TYPE_ENEMY, 90, true},
        {"bullet inside another enemy, ship 2", 2, false, TYPE_ENEMY, 100, true},
        {"bullet on a node, ship 2", 2, false, TYPE_NODE, 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        difficulty = c.difficulty;
        Object* shooter = body(TYPE_ENEMY, 400, 400);
        Object* target = c.ownShooter ? shooter : body(c.target, 600, 400);
        target->vx = 0.25f;
        target->vy = -0.5f;
        Object* bullet = body(TYPE_BULLET, target->x + 3, 400, 3, 1, 1000);
        bullet->vx = 1;
        bullet->owner = shooter;
        collisionDetect(&objects);
        EXPECT_EQ(c.health, target->health);
        EXPECT_EQ(c.flash, target->hitFlash);
        if (c.ownShooter) {
            EXPECT_EQ(1000.0f, bullet->health);
            EXPECT_EQ(1.0f, bullet->vx);
        } else {
            // The explosion travels with what was hit.
            EXPECT_EQ(0.0f, bullet->health);
            EXPECT_EQ(0.25f, bullet->vx);
            EXPECT_EQ(-0.5f, bullet->vy);
        }
    }
}

TEST_F(CollisionTest, DamageByProjectileType) {
    const struct {
        int type;
        float health;  // of a target with 1000
    } cases[] = {{TYPE_BULLET, 990},   {TYPE_LIGHTNING, 999.9f},
                 {TYPE_SHREDDER, 950}, {TYPE_RAIL, 900},
                 {TYPE_BFG, 0},        {TYPE_MINE, 800}};
    for (const auto& c : cases) {
        resetWorld();
        Object* target = body(TYPE_NODE, 300, 300, 10, 10, 1000);
        Object* p = body(c.type, 305, 300, 3, 1, 50);
        p->owner = ship;
        collisionDetect(&objects);
        EXPECT_EQ(c.health, target->health) << c.type;
    }
}

TEST_F(CollisionTest, MineOnTheShip) {
    placeShip(300, 300);
    ship->vx = 0.3f;
    Object* mine = body(TYPE_MINE, 320, 300, 15, 5, 50);
    mine->vx = -0.2f;
    collisionDetect(&objects);
    EXPECT_EQ(800.0f, ship->health);
    EXPECT_TRUE(ship->hitFlash);
    EXPECT_EQ(0.3f, ship->vx);  // not bounced
    EXPECT_EQ(0.3f, mine->vx);
    mine->update(1);
    EXPECT_EQ(TYPE_EXPLODING, mine->type);
}

TEST_F(CollisionTest, TwoProjectilesAtOnePoint) {
    const struct {
        int type;
        float first, second;  // healths after the pass, from 7
    } cases[] = {{TYPE_RAIL, 0, -93}, {TYPE_LIGHTNING, 0, 6.9f}};
    for (const auto& c : cases) {
        resetWorld();
        Object* p1 = body(c.type, 300, 300, 3, 1, 7);
        Object* p2 = body(c.type, 300, 300, 3, 1, 7);
        collisionDetect(&objects);
        EXPECT_EQ(c.first, p1->health) << c.type;
        EXPECT_EQ(c.second, p2->health) << c.type;
    }
}

TEST_F(CollisionTest, SunBurnsTheShipButNotItsHook) {
    Object* sun = body(TYPE_SUN, 300, 300, 100, 1e12f);
    placeShip(380, 300);
    Object* hook = body(TYPE_LEFT_HOOK, 390, 300, 6, 2, 1);
    hook->vx = 1.5f;
    collisionDetect(&objects);
    EXPECT_EQ(0.0f, ship->health);
    EXPECT_EQ(1.0f, hook->health);
    EXPECT_EQ(390.0f, hook->x);
    EXPECT_EQ(1.5f, hook->vx);
    EXPECT_FALSE(hook->hitFlash);
    ship->update(1);
    EXPECT_EQ(TYPE_EXPLODING, ship->type);
    EXPECT_EQ(100.0f, sun->health);
}

TEST_F(CollisionTest, SwallowedShipEndsTheGameWithoutExploding) {
    body(TYPE_BLACK_HOLE, 300, 300, 40, 1e12f);
    placeShip(330, 300);
    collisionDetect(&objects);
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(TYPE_SHIP, ship->type);
    EXPECT_EQ(1000.0f, ship->health);
    ship->update(1);
    EXPECT_EQ(TYPE_SHIP, ship->type);
}

TEST_F(CollisionTest, SwallowedEnemyHandsItsChainsToTheBlackHole) {
    const struct {
        const char* what;
        float turretX, holeX, enemyX;
        float length;  // turret to black hole, the short way
    } cases[] = {
        {"same side", 100, 400, 420, 300},
        {"across the seam", 1980, 30, 45, 50},
        {"across the seam the other way", 30, 1900, 1890, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        numEnemies = 4;
        turret->x = c.turretX;
        turret->y = 1000;
        Object* hole = body(TYPE_BLACK_HOLE, c.holeX, 1000, 20, 1e12f);
        Object* enemy = body(TYPE_ENEMY, c.enemyX, 1000, 10);
        enemy->grappled = true;
        Object* node = body(TYPE_NODE, c.enemyX, 1300);
        Spring* line = new Spring(turret, enemy, 1.0f, 3.0f);
        Spring* tail = new Spring(node, enemy, 1.0f, 3.0f);
        Spring* tie = new Spring(enemy, hole, 1.0f, 3.0f);
        Spring* other = new Spring(turret, node, 1.0f, 3.0f);
        springs = {line, tail, tie, other};
        const float tieLength = tie->restLength;
        const float otherLength = other->restLength;

        collisionDetect(&objects);
        EXPECT_EQ(TYPE_DEAD, enemy->type);
        EXPECT_EQ(3, numEnemies);
        EXPECT_EQ(turret, line->first);
        EXPECT_EQ(hole, line->second);
        EXPECT_FLOAT_EQ(c.length, line->restLength);
        EXPECT_FLOAT_EQ(c.length, line->lastLength);
        EXPECT_EQ(node, tail->first);
        EXPECT_EQ(hole, tail->second);
        EXPECT_FLOAT_EQ(distance(node, hole), tail->restLength);
        // A spring already on the black hole keeps the victim; the clean-up
        // removes it with the victim.
        EXPECT_EQ(enemy, tie->first);
        EXPECT_EQ(hole, tie->second);
        EXPECT_EQ(tieLength, tie->restLength);
        EXPECT_EQ(otherLength, other->restLength);
        EXPECT_EQ(node, other->second);
    }
}

TEST_F(CollisionTest, HookBouncesOffAHeldEnemyAndBothTakeTheImpact) {
    Object* enemy = body(TYPE_ENEMY, 300, 300, 20, 10, 10000);
    enemy->grappled = true;
    Object* hook = body(TYPE_RIGHT_HOOK, 322, 300, 6, 2, 1);
    hook->vx = -1.5f;
    collisionDetect(&objects);
    EXPECT_TRUE(enemy->hitFlash);
    EXPECT_TRUE(hook->hitFlash);
    EXPECT_GT(hook->vx, 0.0f);
    const float impact = 10000.0f - enemy->health;
    EXPECT_GT(impact, 3.0f);
    EXPECT_NEAR(impact, 1.0f - hook->health, 1e-2f);
    hook->update(1);
    EXPECT_EQ(TYPE_RIGHT_HOOK, hook->type);
}

TEST_F(CollisionTest, HeadOnEqualMassesExchangeWithRestitution) {
    const float v = 0.2f;
    Object* a = body(TYPE_NODE, 100, 300, 10, 10, 1000);
    Object* b = body(TYPE_NODE, 115, 300, 10, 10, 1000);
    a->vx = v / 2;
    a->vy = 0.05f;  // tangential: kept
    b->vx = -v / 2;
    collisionDetect(&objects);
    EXPECT_NEAR(-0.35f * v, a->vx, 1e-6f);
    EXPECT_NEAR(0.35f * v, b->vx, 1e-6f);
    EXPECT_FLOAT_EQ(0.05f, a->vy);
    EXPECT_EQ(0.0f, b->vy);
    // Half the overlap each.
    EXPECT_FLOAT_EQ(97.5f, a->x);
    EXPECT_FLOAT_EQ(117.5f, b->x);
    // (closing speed / distance)^2 x 1e6 = (0.2 / 15)^2 x 1e6
    const float impact = (0.2f / 15) * (0.2f / 15) * 1e6f;
    EXPECT_NEAR(1000.0f - impact, a->health, 1e-2f);
    EXPECT_EQ(a->health, b->health);
}

TEST_F(CollisionTest, HeavyPlanetReturnsSevenTenthsOfTheClosingSpeed) {
    Object* planet = body(TYPE_PLANET, 300, 300, 100, 1e12f);
    Object* rock = body(TYPE_NODE, 300, 195, 10, 10, 1e9f);  // 5 px deep, above
    rock->vy = 0.5f;
    rock->vx = 0.1f;
    collisionDetect(&objects);
    EXPECT_NEAR(-0.35f, rock->vy, 1e-5f);
    EXPECT_FLOAT_EQ(0.1f, rock->vx);
    EXPECT_EQ(300.0f, planet->x);
    EXPECT_EQ(300.0f, planet->y);
    EXPECT_FLOAT_EQ(190.0f, rock->y);  // the whole overlap on the rock
}

TEST_F(CollisionTest, BodiesAtOnePointArePartedAlongX) {
    Object* a = body(TYPE_NODE, 100, 100, 10, 10, 1000);
    Object* b = body(TYPE_NODE, 100, 100, 10, 10, 1000);
    a->vx = 0.1f;
    a->vy = 0.2f;
    collisionDetect(&objects);
    EXPECT_FLOAT_EQ(90.0f, a->x);
    EXPECT_FLOAT_EQ(110.0f, b->x);
    EXPECT_EQ(100.0f, a->y);
    EXPECT_EQ(100.0f, b->y);
    // As two bodies touching along x: momentum kept, 0.7 of the speed back.
    EXPECT_NEAR(0.015f, a->vx, 1e-7f);
    EXPECT_NEAR(0.085f, b->vx, 1e-7f);
    EXPECT_FLOAT_EQ(0.2f, a->vy);
    EXPECT_FLOAT_EQ(975.0f, a->health);  // (0.1 / 20)^2 x 1e6
    EXPECT_FLOAT_EQ(975.0f, b->health);

    Object* planet = body(TYPE_PLANET, 500, 500, 50, 1e12f);
    Object* c = body(TYPE_NODE, 500, 500, 10, 10, 1000);
    collisionDetect(&objects);
    EXPECT_EQ(500.0f, planet->x);
    EXPECT_FLOAT_EQ(560.0f, c->x);
    EXPECT_EQ(500.0f, c->y);
    EXPECT_FALSE(std::isnan(c->vx) || std::isnan(c->health));
}

// Next to coordinate 0 two centres can lie closer than rs / d can stand
// (about 1e-38 px for radii of 10): they are parted as if at one point.
TEST_F(CollisionTest, CentresCloserThanTheQuotientCanStandArePartedAlongX) {
    const float gaps[] = {1e-38f, 1e-40f, 1e-45f};  // the last two are denormal
    for (float gap : gaps) {
        Object* a = body(TYPE_NODE, 0.0f, 0.0f, 10, 10, 1000);
        Object* b = body(TYPE_NODE, 0.0f, gap, 10, 10, 1000);
        a->vy = 0.1f;
        std::list<Object*> pair = {a, b};  // the pairs of other gaps stay apart
        collisionDetect(&pair);
        for (const Object* o : {a, b}) {
            EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << gap;
            EXPECT_TRUE(std::isfinite(o->vx) && std::isfinite(o->vy)) << gap;
            EXPECT_TRUE(std::isfinite(o->health)) << gap;
        }
        EXPECT_FLOAT_EQ(-10.0f, a->x) << gap;
        EXPECT_FLOAT_EQ(10.0f, b->x) << gap;
        EXPECT_FLOAT_EQ(0.1f, a->vy) << gap;  // along y: tangential, kept
    }
}

// Masses that sum to zero or to a denormal have no finite 1 / (mA + mB): a
// map may make two planets of mass 0, or a body of mass m and one of -m.
// Such a pair still bounces: by each mass's share of the sum, or as two
// equal masses when the sum is exactly 0, never with a velocity that is not
// a number. The first body, moving at 0.2 px/ms along x, hits the second at
// rest; the tangential 0.05 px/ms is kept.
TEST_F(CollisionTest, MassesWithoutAFiniteInverseSumStillBounce) {
    struct Case {
        float massA;
        float massB;
        float vxA;  // after the bounce
        float vxB;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.03f, 0.17f},     // as equal masses: 0.15 and 0.85 of the speed
        {5.0f, -5.0f, 0.03f, 0.17f},    // the sum is 0 too
        {-0.0f, 0.0f, 0.03f, 0.17f},
        {1e-40f, 0.0f, 0.2f, 0.34f},    // all the mass in the first: it goes on, the
        {0.0f, 1e-40f, -0.14f, 0.0f},   // second flies at 1.7 times; or the reverse
        {1e-40f, 1e-40f, 0.03f, 0.17f}, // equal denormal masses
    };
    for (const Case& c : cases) {
        resetWorld();
        Object* a = body(TYPE_NODE, 100, 300, 10, c.massA, 1000);
        Object* b = body(TYPE_NODE, 115, 300, 10, c.massB, 1000);
        a->vx = 0.2f;
        a->vy = 0.05f;
        collisionDetect(&objects);
        char masses[40];
        snprintf(masses, sizeof masses, "masses %g, %g", c.massA, c.massB);
        EXPECT_NEAR(c.vxA, a->vx, 1e-6f) << masses;
        EXPECT_NEAR(c.vxB, b->vx, 1e-6f) << masses;
        EXPECT_FLOAT_EQ(0.05f, a->vy) << masses;
        EXPECT_EQ(0.0f, b->vy) << masses;
        EXPECT_FLOAT_EQ(97.5f, a->x) << masses;  // parted as always
        EXPECT_FLOAT_EQ(117.5f, b->x) << masses;
    }

    // Two planets of mass 0 laid over each other, then a ship that runs into
    // both: it is pushed out and, against no mass, keeps its speed.
    resetWorld();
    Object* first = body(TYPE_PLANET, 500, 500, 100, 0.0f);
    Object* second = body(TYPE_PLANET, 505, 505, 100, 0.0f);
    first->vx = 0.1f;
    collisionDetect(&objects);
    Object* hull = placeShip(600, 500);
    hull->vx = -0.3f;
    collisionDetect(&objects);
    for (const Object* o : {first, second, hull}) {
        EXPECT_TRUE(std::isfinite(o->vx) && std::isfinite(o->vy)) << o->type;
        EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->type;
    }
    EXPECT_NEAR(-0.3f, hull->vx, 1e-6f);
    EXPECT_GT(hull->x, 600.0f);
}

// Collision sounds need the mixer.
class CollisionSoundTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        setTestTuning();
        gameOver = false;
        ship = addWorldObject(TYPE_SHIP, 5000, 5000, 0, 0, 10, 20, 1000);
    }
    static int playingIn(int first, int last) {
        int n = 0;
        for (int ch = first; ch <= last; ch++) n += Mix_Playing(ch);
        return n;
    }
};

TEST_F(CollisionSoundTest, BounceIsHeardWhenHardAndNear) {
    // Head-on at closing speed v, 15 px apart: impact (v / 15)^2 x 1e6.
    // The midpoint stays at x 107.5.
    const struct {
        float closing;
        float shipX;
        int volume;  // -1: silent
    } cases[] = {
        {0.1f, 1106.5f, 44},  // 44.4, 999 px away
        {0.027f, 500, 3},     // 3.24
        {0.025f, 500, -1},    // 2.78
        {0.1f, 1107.5f, -1},  // 1000 px away
        {0.1f, -892.5f, -1},  // 1000 px away on the other side
    };
    for (const auto& c : cases) {
        Mix_HaltChannel(-1);
        disposeTestWorld();
        ship = addWorldObject(TYPE_SHIP, c.shipX, 300, 0, 0, 10, 20, 1000);
        Object* a = addWorldObject(TYPE_NODE, 100, 300, c.closing / 2, 0, 10, 10, 1000);
        addWorldObject(TYPE_NODE, 115, 300, -c.closing / 2, 0, 10, 10, 1000);
        collisionDetect(&objects);
        ASSERT_TRUE(a->hitFlash);
        EXPECT_EQ(c.volume >= 0 ? 1 : 0, playingIn(21, 32)) << c.closing << " " << c.shipX;
        if (c.volume >= 0) {
            EXPECT_EQ(c.volume, Mix_Volume(Mix_GroupNewer(collideTag), -1));
        }
    }
}

TEST_F(CollisionSoundTest, SwallowingIsSilent) {
    disposeTestWorld();
    ship = addWorldObject(TYPE_SHIP, 330, 300, 0.5f, 0, 10, 20, 1000);
    addWorldObject(TYPE_BLACK_HOLE, 300, 300, 0, 0, 1e12f, 40, 100);
    Object* enemy = addWorldObject(TYPE_ENEMY, 270, 300, 0.5f, 0, 10, 10, 100);
    collisionDetect(&objects);
    ship->update(1);
    enemy->update(1);
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(TYPE_DEAD, enemy->type);
    EXPECT_EQ(0, playingIn(21, 40));  // no collision, no explosion
}

}  // namespace
