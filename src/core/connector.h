// A rigid attachment of a child Object to its parent: the turret on the ship,
// the hooks on the turret, the flame behind the ship, gun turrets on enemies.
#pragma once

class Object;

class Connector {
public:
    Object* parent;
    Object* child;
    bool rotateWithParent;  // the placement direction turns with the parent
    bool transmitForces;    // the child's forces are handed to the parent
    bool absoluteAngle;     // the child's heading is angleOffset alone
    bool cartesian;         // dist and angle are x and y in the parent's rotated frame
    float dist;             // distance from the parent (x displacement when cartesian)
    float angle;            // placement direction (y displacement when cartesian)
    float angleOffset;      // heading relative to the direction, or absolute heading

    Connector(Object* parent, Object* child, float dist, float angle, float angleOffset,
              bool rotateWithParent, bool transmitForces, bool absoluteAngle, bool cartesian);
    // Places the child from the parent's position and heading.
    void update();
};
