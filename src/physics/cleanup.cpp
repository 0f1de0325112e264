#include "physics/cleanup.h"

#include "core/object.h"
#include "core/world_lists.h"
#include "physics/spring.h"

void cleanupSprings() {
    for (auto it = springs.begin(); it != springs.end();) {
        Spring* s = *it;
        if (s->first->type != TYPE_DEAD && s->second->type != TYPE_DEAD) {
            ++it;
            continue;
        }
        // A grapple line lost its catch. The left hook is freed first whichever
        // hook made the line; this is intended.
        if (s->first->type == TYPE_TURRET || s->second->type == TYPE_TURRET) {
            if (leftHookGrappling) {
                leftHookGrappling = false;
            } else {
                rightHookGrappling = false;
            }
        }
        delete s;
        it = springs.erase(it);
    }
}

// Projectiles can outlive the enemy that fired them (one swallowed by a black
// hole is destroyed in the frame it dies): they become their own owners
// instead of keeping a pointer to a destroyed Object.
static void releaseOwnersDestroyedNow() {
    for (Object* o : objects) {
        Object* owner = o->owner;
        if (owner != o && owner != ship && owner->type == TYPE_DEAD) o->owner = o;
    }
}

void cleanup(std::list<Object*>* list) {
    const bool owning = list == &objects;
    if (owning) releaseOwnersDestroyedNow();
    for (auto it = list->begin(); it != list->end();) {
        Object* o = *it;
        if (o->type != TYPE_DEAD || o == ship) {
            ++it;
            continue;
        }
        if (owning) {
            // A planet or black hole swallowed by a black hole is still an
            // attractor; gravity must not read it once it is gone.
            attractingMasses.remove(o);
            delete o;
        }
        it = list->erase(it);
    }
}
