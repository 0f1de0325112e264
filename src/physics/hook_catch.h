// A hook catching what it touches: the collision pass's response to a hook
// meeting a catchable object.
#pragma once

class Object;

// The hook stops and holds: other is grappled and chained to the turret.
void catchWithHook(Object* hook, Object* other);
