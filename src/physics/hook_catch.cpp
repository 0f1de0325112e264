/*
 * Turns a hook's touch into a hold by switching that side's flags and chaining the catch.
 */
#include "physics/hook_catch.h"

#include "core/object.h"
#include "core/world_lists.h"
#include "physics/spring.h"

void catchWithHook(Object* hook, Object* other) {
    // Once this is set, respond's catch test fails for the object.
    other->grappled = true;
    const bool left = hook->type == TYPE_LEFT_HOOK;
    (left ? leftHookExtended : rightHookExtended) = false;
    (left ? leftHookReturning : rightHookReturning) = false;
    (left ? leftHookGrappling : rightHookGrappling) = true;
    springs.push_back(new Spring(turret, other, CHAIN_STIFFNESS, CHAIN_DAMPING));
}
