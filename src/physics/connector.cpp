/*
 * Keeps a child object placed relative to its parent. addChild builds the link, places the child
 * at once and files the link with the parent and in the shared connectors list. Each update
 * overwrites the child's position and heading from the parent's current ones, so the parent must
 * have moved first.
 */
#include "core/connector.h"

#include <cmath>

#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"

Connector::Connector(Object* parent, Object* child, float dist, float angle, float angleOffset,
                     bool rotateWithParent, bool transmitForces, bool absoluteAngle, bool cartesian)
    : parent(parent),
      child(child),
      rotateWithParent(rotateWithParent),
      transmitForces(transmitForces),
      absoluteAngle(absoluteAngle),
      cartesian(cartesian),
      dist(dist),
      angle(angle),
      angleOffset(angleOffset) {}

// Displacements are computed in double and rounded down to whole pixels
// before they are added, so a child sits on the pixel grid of its parent.
void Connector::update() {
    // Here dist and angle are not polar but the child's offset along and across the parent's
    // heading: with dist 10, angle 5 and phi 0 the child sits at parent + (10, 5).
    if (cartesian) {
        const double phi = parent->angle;
        child->x = parent->x + static_cast<float>(floor(dist * detCos(phi) - angle * detSin(phi)));
        child->y = parent->y + static_cast<float>(floor(dist * detSin(phi) + angle * detCos(phi)));
        child->angle = angleOffset + parent->angle;
    } else if (rotateWithParent) {
        const float theta = angle + parent->angle;
        child->x = parent->x + static_cast<float>(floor(dist * detCos(theta)));
        child->y = parent->y + static_cast<float>(floor(dist * detSin(theta)));
        // With absoluteAngle the child still circles the parent but keeps a fixed heading.
        child->angle = absoluteAngle ? angleOffset : theta + angleOffset;
    } else {
        // The parent's heading plays no part here; floor rounds towards minus infinity, so -2.5
        // becomes -3.
        child->x = parent->x + static_cast<float>(floor(dist * detCos(angle)));
        child->y = parent->y + static_cast<float>(floor(dist * detSin(angle)));
        child->angle = absoluteAngle ? angleOffset : angleOffset + angle;
    }
}

Connector* Object::addChild(Object* child, float dist, float angle, float angleOffset,
                            bool rotateWithParent, bool transmitForces, bool absoluteAngle,
                            bool cartesian) {
    if (!children) children = new std::list<Connector*>();
    Connector* c = new Connector(this, child, dist, angle, angleOffset, rotateWithParent,
                                 transmitForces, absoluteAngle, cartesian);
    c->update();
    children->push_back(c);
    connectors.push_back(c);
    child->owner = this;
    return c;
}
