#include "player/hooks.h"

#include <SDL/SDL_mixer.h>

#include <cmath>

#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/spring.h"
#include "player/controls.h"

Connector* leftHookConnector = nullptr;
Connector* rightHookConnector = nullptr;

// The way back is ten times slower than the way out.
static const float RETURN_SPEED_FACTOR = 0.1f;
// A returning hook closer than this to the turret is home.
static const float HOME_DISTANCE = 1.0f;
static const float NODE_MASS = 100.0f;
static const float NODE_HEALTH = 10000.0f;

namespace {

// One hook's globals, so that both hooks run the same code.
struct Hook {
    Object* hook;
    Connector* connector;
    bool& extended;
    bool& returning;
    bool& grappling;
    int channel;
};

Hook leftHook() {
    return {leftGrapHook,      leftHookConnector, leftHookExtended,
            leftHookReturning, leftHookGrappling, leftHookChannel};
}

Hook rightHook() {
    return {rightGrapHook,      rightHookConnector, rightHookExtended,
            rightHookReturning, rightHookGrappling, rightHookChannel};
}

// A hook launches only when home, armed and not holding.
bool tryLaunch(const Hook& h) {
    if (h.extended || !h.hook->loaded || h.grappling) return false;
    h.extended = true;
    h.hook->loaded = false;
    playOnChannel(h.channel, grappleSFX, 0);
    return true;
}

// Aiming stops in flight: a hook flies in the direction it had at launch.
void aim(const Hook& h) {
    if (h.extended) return;
    const float dx = pointerWorldX - h.hook->x;
    const float dy = pointerWorldY() - h.hook->y;
    h.connector->angle =
        static_cast<float>(detAtan2(static_cast<double>(dy), static_cast<double>(dx)));
}

void advance(const Hook& h) {
    // The connector places the hook on the turret, or on its line from the
    // turret, after every step: the hook goes where the ship goes, so it has
    // the ship's velocity. Left alone, the motion pass would keep adding
    // gravity to a velocity that never moves it, and a bounce or a shot would
    // pass that hidden velocity on.
    h.hook->vx = ship->vx;
    h.hook->vy = ship->vy;
    float& dist = h.connector->dist;
    if (!h.extended) {
        dist = 0.0f;
    } else if (!h.returning) {
        dist += grapSpeed;
        if (dist > grapMaxDistance) h.returning = true;
    } else {
        dist -= RETURN_SPEED_FACTOR * grapSpeed;
        if (dist < HOME_DISTANCE) {
            h.returning = false;
            h.extended = false;
            dist = 0.0f;
        }
    }
}

// The object at the far end of a chain from the turret.
Object* otherEnd(const Spring* s) {
    return s->first == turret ? s->second : s->first;
}

bool isTurretChain(const Spring* s) {
    return s->first == turret || s->second == turret;
}

void deleteSpring(Spring* s) {
    springs.remove(s);
    delete s;
}

// Both hooks hold: the first and the last other chain from the turret become
// one tether between their objects, at their present distance.
void tieHeldObjects() {
    Spring* s1 = nullptr;
    Spring* s2 = nullptr;
    for (Spring* s : springs) {
        if (!isTurretChain(s)) continue;
        if (!s1) {
            s1 = s;
        } else {
            s2 = s;
        }
    }
    Object* a = otherEnd(s1);
    Object* b = otherEnd(s2);
    deleteSpring(s1);
    deleteSpring(s2);
    a->grappled = false;
    b->grappled = false;
    springs.push_back(new Spring(a, b, CHAIN_STIFFNESS, CHAIN_DAMPING));
    leftHookGrappling = false;
    rightHookGrappling = false;
}

// The last chain from the turret, or null.
Spring* lastTurretChain() {
    Spring* chain = nullptr;
    for (Spring* s : springs) {
        if (isTurretChain(s)) chain = s;
    }
    return chain;
}

// The chain stays on its object and ends in a heavy free node just outside
// the hull, unless the object is too close for a node to fit between it and
// the ship.
void dropChain(Spring* chain) {
    Object* held = otherEnd(chain);
    const float dx = held->x - ship->x;
    const float dy = held->y - ship->y;
    const float d = static_cast<float>(detHypot(static_cast<double>(dx), static_cast<double>(dy)));
    deleteSpring(chain);
    if (d > 2.0f * nodeRadius + ship->radius + held->radius) {
        const float r = nodeRadius + ship->radius;
        Object* node = new Object(NODE_MASS, nodeRadius, ship->x + dx * r / d, ship->y + dy * r / d,
                                  ship->vx, ship->vy, 0, 0, nodeSprite, TYPE_NODE, 0, NODE_HEALTH);
        objects.push_back(node);
        dynamicMasses.push_back(node);
        drawables.push_back(node);
        springs.push_back(new Spring(held, node, CHAIN_STIFFNESS, CHAIN_DAMPING));
    }
    held->grappled = false;
}

// One hook holds: its last chain from the turret is dropped.
void dropHeldObject() {
    dropChain(lastTurretChain());
    // The right flag goes first here, whichever hook made the chain: intended.
    if (rightHookGrappling) {
        rightHookGrappling = false;
    } else {
        leftHookGrappling = false;
    }
}

}  // namespace

void resetHookState() {
    leftHookExtended = false;
    rightHookExtended = false;
    leftHookGrappling = false;
    rightHookGrappling = false;
    leftHookReturning = false;
    rightHookReturning = false;
}

void launchHook() {
    if (!tryLaunch(leftHook())) tryLaunch(rightHook());
}

void aimHooks() {
    aim(rightHook());
    aim(leftHook());
}

void advanceHooks() {
    advance(rightHook());
    advance(leftHook());
}

void releaseHooks() {
    if (leftHookGrappling && rightHookGrappling) {
        tieHeldObjects();
    } else if (leftHookGrappling || rightHookGrappling) {
        dropHeldObject();
    } else {
        // No hook counts itself as holding, yet chains can remain: a hook that
        // already held caught again, and the release of the one it counted
        // left the other. Each is let go as a one-held release lets go, so
        // that no chain stays on the ship that a right click cannot reach.
        while (Spring* chain = lastTurretChain()) dropChain(chain);
    }
}
