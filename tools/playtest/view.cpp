/*
 * Takes a snapshot of the live world lists for one frame: the ship first, then each drawable on
 * screen or in radar range, placed relative to the ship. Velocities are differences from the
 * positions kept by the previous call, and each call replaces that memory, so look belongs once in
 * each level frame. It reads the ship, the turret and both hooks without a null check, so they
 * must exist.
 */
#include "playtest/view.h"

#include <cmath>

#include "core/object.h"
#include "core/screen_size.h"
#include "core/world_lists.h"
#include "physics/spring.h"
#include "physics/torus.h"
#include "render/radar.h"

View Eye::look(int frameMs) {
    View v{};
    // A frame time of zero or less divides by 1 instead, so the velocities stay finite.
    const float dt = frameMs > 0 ? static_cast<float>(frameMs) : 1.0f;
    if (!first) clockMs += static_cast<float>(frameMs);
    v.timeMs = clockMs;
    v.shipX = ship->x;
    v.shipY = ship->y;
    if (first) {
        v.shipVx = v.shipVy = 0;
    } else {
        // Wrapped difference: in a world 2000 wide, a step from 1999 to 1 must count as +2, not
        // -1998.
        v.shipVx = shortestDelta(ship->x - lastShipX, worldW) / dt;
        v.shipVy = shortestDelta(ship->y - lastShipY, worldH) / dt;
    }
    lastShipX = ship->x;
    lastShipY = ship->y;
    v.shipAngle = ship->angle;
    v.hull = ship->health;  // the HUD's hull figure
    // A hook at home is drawn on the turret.
    v.leftHookHome = fabsf(leftGrapHook->x - turret->x) < 2 && fabsf(leftGrapHook->y - turret->y) < 2;
    v.rightHookHome =
        fabsf(rightGrapHook->x - turret->x) < 2 && fabsf(rightGrapHook->y - turret->y) < 2;

    std::map<const Object*, std::pair<float, float>> seenNow;
    for (Object* o : drawables) {
        if (o->type == TYPE_SHIP || o->type == TYPE_LEFT_HOOK || o->type == TYPE_RIGHT_HOOK ||
            o->type == TYPE_TURRET || o->type == TYPE_FLAME || o->type == TYPE_DEAD)
            continue;
        const float dx = shortestDelta(o->x - ship->x, worldW);
        const float dy = shortestDelta(o->y - ship->y, worldH);
        const bool onScreen = fabsf(dx) < SCREEN_WIDTH / 2 + o->radius &&
                              fabsf(dy) < SCREEN_HEIGHT / 2 + o->radius;
        const bool onRadar = (o->type == TYPE_BLACK_HOLE || o->type == TYPE_PLANET ||
                              o->type == TYPE_SUN || o->type == TYPE_NODE ||
                              o->type == TYPE_MINE || o->type == TYPE_ENEMY) &&
                             hypotf(dx, dy) < RADAR_RANGE;
        if (!onScreen && !onRadar) {
            if (o->type == TYPE_ENEMY) v.farEnemyBearings.push_back(atan2f(dy, dx));
            continue;
        }
        Seen s{};
        s.id = o;
        s.type = o->type;
        s.kind = o->type == TYPE_ENEMY ? o->enemyKind : 0;
        // The wrapped offset can put this outside the world's bounds, which keeps plain
        // subtraction from the ship's position correct.
        s.x = ship->x + dx;
        s.y = ship->y + dy;
        s.radius = o->radius;
        s.onScreen = onScreen;
        auto last = lastSeen.find(o);
        // A thing that was not shown in the previous frame keeps velocity 0, even if it was seen
        // earlier.
        if (last != lastSeen.end()) {
            s.vx = shortestDelta(o->x - last->second.first, worldW) / dt;
            s.vy = shortestDelta(o->y - last->second.second, worldH) / dt;
        }
        seenNow[o] = {o->x, o->y};
        // Chains are drawn: who hangs on the turret, who is tied to what.
        for (const Spring* sp : springs) {
            if (sp->first != o && sp->second != o) continue;
            const Object* other = sp->first == o ? sp->second : sp->first;
            // One thing can be both held and tethered when several springs end on it.
            if (other == turret) {
                s.held = true;
            } else {
                s.tethered = true;
            }
        }
        v.things.push_back(s);
    }
    for (const Spring* sp : springs) {
        if (sp->first == turret || sp->second == turret) v.heldCount++;
    }
    lastSeen.swap(seenNow);
    first = false;
    return v;
}
