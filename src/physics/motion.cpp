// Object::update: forces become velocity, velocity becomes position; also the
// clock of every object's life (reload, lifetime, explosion, death).
#include <cmath>

#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/motion.h"

// The explosion clock runs from 1e-6 to 10 in 500 steps of 0.02.
static const float EXPLOSION_RATE = 0.02f;
static const float EXPLOSION_END = 10.0f;
static const float DEATH_HEALTH = 1e-6f;

float finiteSpeed(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

void Object::update(int dt) {
    if (type == TYPE_DEAD || type == TYPE_BLACK_HOLE || type == TYPE_PLANET || type == TYPE_SUN)
        return;
    const float step = static_cast<float>(dt);

    // A pull on a child that is never updated itself (the player's turret)
    // reaches its parent here.
    if (children) {
        for (Connector* c : *children) {
            if (!c->transmitForces) continue;
            fx += c->child->fx;
            c->child->fx = 0;
            fy += c->child->fy;
            c->child->fy = 0;
        }
    }

    const float inverseMass = 1.0f / mass;
    vx += fx * inverseMass * step;
    vy += fy * inverseMass * step;

    if (type == TYPE_SHIP) {
        const float speed = static_cast<float>(detHypot(vx, vy));
        if (speed > shipMaxSpeed) {
            const float scale = shipMaxSpeed * (1.0f / speed);
            vx *= scale;
            vy *= scale;
        }
    }

    // A pull or push computed from numbers no play produces (centres a hair's
    // breadth apart) can come out infinite or not a number: such a velocity
    // stops the body on that axis instead of making its position infinite.
    vx = finiteSpeed(vx);
    vy = finiteSpeed(vy);

    x += step * vx;
    y += step * vy;

    // The remainder keeps the heading's sign: headings lie in (-2pi, 2pi).
    angle += step * spin;
    angle = static_cast<float>(fmod(angle, 6.283185307179586));

    fx = 0;
    fy = 0;
    spin = 0;

    if (loaded) {
        reloadTimer = 0;
    } else {
        reloadTimer += dt;
    }
    if (reloadTimer >= reloadTime) {
        reloadTimer = 0;
        loaded = true;
    }

    if (type >= TYPE_BULLET && type <= TYPE_BFG) health -= step;

    if (type == TYPE_EXPLODING) {
        health += step * EXPLOSION_RATE;
        if (health >= EXPLOSION_END) {
            // The ship stays exploding; its end is the end of the level.
            if (this == ship) {
                gameOver = true;
            } else {
                type = TYPE_DEAD;
            }
        }
    }

    if (health > 0) return;

    if (type == TYPE_LEFT_HOOK || type == TYPE_RIGHT_HOOK) return;  // hooks never die
    if (type == TYPE_ENEMY) numEnemies -= 1;
    if (type <= TYPE_SUN) {
        const float dx = x - ship->x;
        playSFX(explodeSFX, explodeTag, dx, static_cast<float>(detHypot(dx, y - ship->y)));
    }
    if (type == TYPE_BFG) enemyKind = BFG_EXPLOSION_MARKER;
    type = (type == TYPE_LIGHTNING) ? TYPE_DEAD : TYPE_EXPLODING;
    health = DEATH_HEALTH;
}
