/*
 * Checks how a Connector places a child object relative to its parent, and how Object::addChild
 * builds such a link. The plain tests wire a parent, a child and a Connector on the stack, call
 * update() by hand and compare the child's position and heading with worked numbers. The fixture
 * test goes through addChild instead, which also enters the connector in the parent's own list and
 * in the global one. Both lists and the child's owner pointer have to agree, since deleting the
 * parent has to clear them together.
 */
#include "core/connector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/object.h"
#include "core/world_lists.h"
#include "support/physics_world.h"

namespace {

// Builds the object on the heap because addChild hands children over to the parent. The test
// deletes only the parent, and that one delete releases the whole family.
Object* makeObject(float x, float y, float angle, int type = TYPE_ENEMY) {
    return new Object(10, 5, x, y, 0, 0, angle, 0, nullptr, type, 0, 100);
}

// Each row gives the expected offset after rounding down. Turning with the parent, for instance,
// adds 1.5 + 0.5 = 2 rad, so 20 cos 2 = -8.3 becomes -9, and the heading is 2 + 0.25 = 2.25. With
// an absolute heading only the 0.25 remains.
TEST(ConnectorTest, PlacementByFlags) {
    const struct {
        const char* what;
        float parentAngle;
        float dist, angle, angleOffset;
        bool rotate, absolute, cartesian;
        float x, y, heading;  // child position relative to (100, 200), heading
    } cases[] = {
        // 20 cos 1 = 10.8, 20 sin 1 = 16.8; 20 cos 2 = -8.3, 20 sin 2 = 18.2.
        {"fixed direction, parent heading ignored", 2.0f, 20, 1.0f, 0.25f, false, false, false, 10,
         16, 1.25f},
        {"fixed direction, absolute heading", 2.0f, 20, 1.0f, 0.25f, false, true, false, 10, 16,
         0.25f},
        {"turning with the parent", 1.5f, 20, 0.5f, 0.25f, true, false, false, -9, 18, 2.25f},
        {"turning with the parent, absolute heading", 1.5f, 20, 0.5f, 0.25f, true, true, false, -9,
         18, 0.25f},
        // 10 cos .5 - 5 sin .5 = 6.4, 10 sin .5 + 5 cos .5 = 9.2
        {"cartesian in the parent's frame", 0.5f, 10, 5, 0.25f, false, false, true, 6, 9, 0.75f},
        {"cartesian ignores the other flags", 0.5f, 10, 5, 0.25f, true, true, true, 6, 9, 0.75f},
        {"cartesian rounds down, not toward zero", 0.0f, -0.5f, -0.25f, 0, false, false, true, -1,
         -1, 0},
    };
    for (const auto& c : cases) {
        Object parent(10, 5, 100, 200, 0, 0, c.parentAngle, 0, nullptr, TYPE_ENEMY, 0, 100);
        // The child starts with a velocity and a force that are not zero, so that an update which
        // cleared or overwrote them would be noticed.
        Object child(1, 1, 0, 0, 0.5f, 0.5f, 0, 0, nullptr, TYPE_TURRET, 0, 1);
        child.fx = 3;
        // In the cartesian rows dist and angle are read as x and y offsets in the parent's frame,
        // not as a length and a direction. The literal false is transmitForces, which plays no
        // part in placement.
        Connector k(&parent, &child, c.dist, c.angle, c.angleOffset, c.rotate, false, c.absolute,
                    c.cartesian);
        k.update();
        EXPECT_EQ(100 + c.x, child.x) << c.what;
        EXPECT_EQ(200 + c.y, child.y) << c.what;
        EXPECT_FLOAT_EQ(c.heading, child.angle) << c.what;
        // Placement only: velocity and forces are untouched.
        EXPECT_EQ(0.5f, child.vx) << c.what;
        EXPECT_EQ(3.0f, child.fx) << c.what;
    }
}

TEST(ConnectorTest, DisplacementIsRoundedDownToWholePixels) {
    // cos = -0.05 at distance 10 is -0.5 px: floor puts the child one pixel
    // left of its parent, not on it.
    const float angle = static_cast<float>(acos(-0.05));
    Object parent(10, 5, 100, 100, 0, 0, 0, 0, nullptr, TYPE_SHIP, 0, 100);
    Object child(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_LEFT_HOOK, 0, 1);
    Connector k(&parent, &child, 10, angle, 0, false, false, false, false);
    k.update();
    EXPECT_EQ(99.0f, child.x);
    EXPECT_EQ(109.0f, child.y);  // 10 sin = 9.99
}

TEST(ConnectorTest, AbsoluteChildKeepsItsHeadingWhileCirclingTheParent) {
    Object parent(10, 5, 500, 500, 0, 0, 0, 0, nullptr, TYPE_SHIP, 0, 100);
    Object child(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 0, 1);
    // The connector's direction turns with the parent while the child's heading is absolute, so
    // only the position may react to the parent's angle.
    Connector k(&parent, &child, 22, 3.1415927f, 0, true, true, true, false);
    k.update();
    EXPECT_EQ(478.0f, child.x);  // 22 px behind the ship
    EXPECT_EQ(499.0f, child.y);  // sin(pi as a float) is a hair below zero
    EXPECT_EQ(0.0f, child.angle);
    parent.angle = 1.0f;  // the ship turns; the child circles it
    // The connector is computed afresh from the parent's present angle. Floor turns -11.9 into -12
    // and -18.5 into -19, hence 500 - 12 = 488 and 500 - 19 = 481.
    k.update();
    EXPECT_EQ(488.0f, child.x);  // 22 cos(pi + 1) = -11.9
    EXPECT_EQ(481.0f, child.y);  // 22 sin(pi + 1) = -18.5
    EXPECT_EQ(0.0f, child.angle);
}

class AddChildTest : public PhysicsWorld {};

TEST_F(AddChildTest, AttachesPlacesAndListsTheChild) {
    Object* parent = makeObject(300, 400, 0);
    EXPECT_EQ(nullptr, parent->children);
    Object* first = makeObject(0, 0, 0, TYPE_TURRET);
    Object* second = makeObject(0, 0, 0, TYPE_TURRET);
    Connector* k1 = parent->addChild(first, 12, 0, 0.5f, true, false, false, false);
    Connector* k2 = parent->addChild(second, 0, 0, 0, false, true, false, false);

    ASSERT_NE(nullptr, parent->children);
    // The same two pointers must stand in both lists, in the order of the addChild calls.
    EXPECT_EQ((std::list<Connector*>{k1, k2}), *parent->children);
    EXPECT_EQ((std::list<Connector*>{k1, k2}), connectors);
    EXPECT_EQ(parent, first->owner);
    EXPECT_EQ(parent, second->owner);
    EXPECT_EQ(parent, k1->parent);
    EXPECT_EQ(first, k1->child);
    EXPECT_EQ(12.0f, k1->dist);
    EXPECT_TRUE(k1->rotateWithParent);
    EXPECT_TRUE(k2->transmitForces);
    // In place at once, before any connector pass.
    EXPECT_EQ(312.0f, first->x);
    EXPECT_EQ(400.0f, first->y);
    // The heading is the parent's 0 plus the connector's 0 plus the offset 0.5.
    EXPECT_EQ(0.5f, first->angle);
    EXPECT_EQ(300.0f, second->x);

    // After this line first, second, k1 and k2 all dangle, so only the global list may still be
    // looked at.
    delete parent;  // takes the children and their connectors
    EXPECT_TRUE(connectors.empty());
}

}  // namespace
