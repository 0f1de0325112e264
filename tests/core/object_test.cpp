/*
 * Checks the state of a new Object and what deleting one does to the objects attached below it and
 * to the global lists drawables and connectors. The tests build small trees with addChild, delete
 * the root and then look for leftovers in the lists. Those lists are shared between tests, so the
 * fixture empties them after each one.
 */
#include "core/object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/connector.h"
#include "core/world_lists.h"

namespace {

// The caller owns the result until addChild attaches it to a parent; after that, deleting the
// parent takes it along.
Object* makeObject(int type) {
    return new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, type, 0, 1);
}

template <typename T>
bool contains(const std::list<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class ObjectTest : public testing::Test {
protected:
    // The lists hold plain pointers, so clearing them deletes no objects.
    void TearDown() override {
        drawables.clear();
        connectors.clear();
    }
};

TEST_F(ObjectTest, FreshObjectHasConstructorDefaults) {
    // The arguments all differ, so two swapped in the constructor would show up below.
    Object o(2.5f, 3.0f, 10, 20, 0.5f, -0.5f, 1.0f, 0.1f, nullptr, 6, 300, 42.0f);
    EXPECT_EQ(2.5f, o.mass);
    EXPECT_EQ(3.0f, o.radius);
    EXPECT_EQ(10.0f, o.x);
    EXPECT_EQ(20.0f, o.y);
    EXPECT_EQ(0.5f, o.vx);
    EXPECT_EQ(-0.5f, o.vy);
    EXPECT_EQ(1.0f, o.angle);
    EXPECT_EQ(0.1f, o.spin);
    EXPECT_EQ(0.0f, o.fx);
    EXPECT_EQ(0.0f, o.fy);
    EXPECT_FALSE(o.hitFlash);
    EXPECT_TRUE(o.loaded);
    EXPECT_FALSE(o.grappled);
    EXPECT_FALSE(o.hidden);
    EXPECT_EQ(42.0f, o.health);
    EXPECT_EQ(6, o.type);
    EXPECT_EQ(300, o.reloadTime);
    EXPECT_EQ(0, o.reloadTimer);
    EXPECT_EQ(-1, o.enemyKind);
    // A new object is its own owner, not ownerless.
    EXPECT_EQ(&o, o.owner);
    EXPECT_EQ(nullptr, o.lensMap);
    EXPECT_EQ(nullptr, o.turretLink1);
    EXPECT_EQ(nullptr, o.turretLink2);
    EXPECT_EQ(nullptr, o.flame);
    EXPECT_EQ(nullptr, o.children);
}

TEST_F(ObjectTest, DestroyingAChildlessObjectLeavesListsAlone) {
    Object* o = makeObject(TYPE_BLACK_HOLE);
    o->lensMap = new int[16];
    Object* other = makeObject(TYPE_PLANET);
    drawables.push_back(o);
    drawables.push_back(other);
    delete o;
    // The deleted object's pointer is still in the list: an object does not take itself out of
    // drawables. Only the size is read before the list is cleared, because following that pointer
    // would be invalid.
    EXPECT_EQ(2u, drawables.size());
    drawables.clear();
    delete other;
}

TEST_F(ObjectTest, DestroyingTheShipTakesFlameTurretAndHooks) {
    Object* shipObject = makeObject(TYPE_SHIP);
    Object* turretObject = makeObject(TYPE_TURRET);
    Object* left = makeObject(TYPE_LEFT_HOOK);
    Object* right = makeObject(TYPE_RIGHT_HOOK);
    Object* flame = makeObject(TYPE_FLAME);
    Object* bystander = makeObject(TYPE_PLANET);
    drawables = {shipObject, left, right, flame, bystander};
    // The hooks hang from the turret, not from the ship, so c2 and c3 can vanish only if deletion
    // passes down through the turret.
    Connector* c1 = shipObject->addChild(turretObject, 0, 0, 0, true, true, true, false);
    Connector* c2 = turretObject->addChild(left, 0, 0, 0, false, false, false, false);
    Connector* c3 = turretObject->addChild(right, 0, 0, 0, false, false, false, false);
    Connector* c4 =
        shipObject->addChild(flame, 45, 3.1415927f, 3.1415927f, true, false, false, false);
    Object* otherParent = makeObject(TYPE_ENEMY);
    Object* otherChild = makeObject(TYPE_TURRET);
    Connector* unrelated = otherParent->addChild(otherChild, 1, 1, 0, true, false, false, true);
    // Four links in the ship's tree and one unrelated.
    ASSERT_EQ(5u, connectors.size());

    // Taking the root out of drawables is the caller's task and comes before the delete.
    drawables.remove(shipObject);
    delete shipObject;

    EXPECT_FALSE(contains(drawables, flame));
    EXPECT_TRUE(contains(drawables, bystander));
    // Five entries less the ship, removed by hand, and less both hooks and the flame, removed by
    // the deletion, leave the bystander.
    EXPECT_EQ(1u, drawables.size());
    // Only the pointer values are compared, since the connectors are gone by now.
    for (Connector* gone : {c1, c2, c3, c4}) EXPECT_FALSE(contains(connectors, gone));
    EXPECT_TRUE(contains(connectors, unrelated));
    // Its child goes with it, so otherChild needs no delete of its own.
    delete otherParent;
    delete bystander;
}

TEST_F(ObjectTest, DestroyingAnEnemyRemovesBothGunTurrets) {
    Object* enemy = makeObject(TYPE_ENEMY);
    Object* t1 = makeObject(TYPE_TURRET);
    Object* t2 = makeObject(TYPE_TURRET);
    enemy->turretLink1 = enemy->addChild(t1, 3, -4, 0, true, false, false, true);
    drawables.push_back(t1);
    enemy->turretLink2 = enemy->addChild(t2, 3, 4, 0, true, false, false, true);
    drawables.push_back(t2);
    drawables.push_front(enemy);

    drawables.remove(enemy);
    // Both turrets were in drawables and had a link each, so two empty lists mean that neither was
    // skipped.
    delete enemy;
    EXPECT_TRUE(drawables.empty());
    EXPECT_TRUE(connectors.empty());
}

}  // namespace
