#include "physics/collision_response.h"

#include <cmath>
#include <cstdint>

#include "audio/sound.h"
#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/damage_observer.h"
#include "physics/hook_catch.h"
#include "physics/spring.h"
#include "physics/torus.h"

void (*damageObserver)(const DamageReport& report) = nullptr;

namespace {

// Impact damage is the squared closing speed over the centre distance, scaled
// so that an ordinary ram costs a few hundred hit points.
const double IMPACT_SCALE = 1000000.0;
// Quieter bounces are not worth a mixer channel.
const float IMPACT_SOUND_THRESHOLD = 3.0f;
const float RESTITUTION = 0.7f;
const float ONE_PLUS_RESTITUTION = 1.7f;

void reportDamage(DamageCause cause, const Object* target, const Object* source, float amount,
                  float closingSpeed) {
    damageObserver({cause, target, source, amount, closingSpeed});
}

// Speed at which a approaches b, px/ms (negative: they part).
float approachSpeed(const Object* a, const Object* b) {
    const double dx = static_cast<double>(b->x) - a->x;
    const double dy = static_cast<double>(b->y) - a->y;
    const double d = detHypot(dx, dy);
    if (d == 0.0) return 0.0f;
    return static_cast<float>(((a->vx - b->vx) * dx + (a->vy - b->vy) * dy) / d);
}

bool isHook(const Object* o) {
    return o->type == TYPE_LEFT_HOOK || o->type == TYPE_RIGHT_HOOK;
}

// Projectiles, mines and everything with a type above the sun.
bool isProjectile(const Object* o) {
    return o->type > TYPE_SUN;
}

// Planets and black holes stay where the map put them, whatever hits them.
bool isImmovable(const Object* o) {
    return o->type == TYPE_PLANET || o->type == TYPE_BLACK_HOLE;
}

float projectileDamage(int type) {
    switch (type) {
        case TYPE_BULLET:
            return 10.0f;
        case TYPE_LIGHTNING:
            return 0.1f;
        case TYPE_SHREDDER:
            return 50.0f;
        case TYPE_RAIL:
            return 100.0f;
        case TYPE_BFG:
            return 1000.0f;
        case TYPE_MINE:
            return 200.0f;
        default:
            return 0.0f;
    }
}

void hitWithProjectile(Object* projectile, Object* target) {
    // A mine is its own owner, so it hits whatever it touches.
    if (projectile->owner == target) return;
    if (damageObserver && !(difficulty > 1 && target->type == TYPE_ENEMY)) {
        reportDamage(DAMAGE_PROJECTILE, target, projectile, projectileDamage(projectile->type),
                     approachSpeed(projectile, target));
    }
    // The explosion travels on with what was hit.
    projectile->vx = target->vx;
    projectile->vy = target->vy;
    // With the third ship, enemy fire does not hurt enemies.
    if (!(difficulty > 1 && target->type == TYPE_ENEMY))
        target->health -= projectileDamage(projectile->type);
    target->hitFlash = true;
    projectile->health = 0;
}

// The shortest distance between two points of the torus.
float torusDistance(const Object* a, const Object* b) {
    const float dx = shortestDelta(a->x - b->x, worldW);
    const float dy = shortestDelta(a->y - b->y, worldH);
    return static_cast<float>(detHypot(static_cast<double>(dx), static_cast<double>(dy)));
}

// The victim vanishes without an explosion; chains that held it now hold the
// black hole, at their present length.
void swallow(Object* hole, Object* victim) {
    if (damageObserver)
        reportDamage(DAMAGE_BLACK_HOLE, victim, hole, victim->health, approachSpeed(victim, hole));
    if (victim->type == TYPE_ENEMY) numEnemies -= 1;
    if (victim == ship) {
        gameOver = true;
    } else {
        victim->type = TYPE_DEAD;
    }
    for (Spring* s : springs) {
        if (s->first == victim && s->second != hole) {
            s->first = hole;
        } else if (s->second == victim && s->first != hole) {
            s->second = hole;
        } else {
            continue;
        }
        const float length = torusDistance(s->first, s->second);
        s->restLength = length;
        s->lastLength = length;
    }
}

// The normal velocities handed back after a bounce when the masses sum to
// zero or to so little that 1 / (mA + mB) overflows a float: two bodies of
// mass 0, a body of mass m against one of -m, or denormal masses. The usual
// sum would multiply by an infinite inverse and make every velocity it
// touches, and then everything that later bounces off it, not-a-number.
// Here each mass's share of the pair is taken in double, where no sum of two
// floats is too small to divide by; a sum of exactly zero has no shares, and
// the pair bounces as two equal masses, the limit of two masses that both
// go to zero.
void shareByWeights(Object* a, Object* b, float mA, float mB, float kA, float kB, float dx,
                    float dy) {
    const double sum = static_cast<double>(mA) + static_cast<double>(mB);
    const double wA = sum != 0.0 ? mA / sum : 0.5;
    const double wB = sum != 0.0 ? mB / sum : 0.5;
    const double r = RESTITUTION;
    const double kANew = (wA - r * wB) * kA + (1.0 + r) * wB * kB;
    const double kBNew = (wB - r * wA) * kB + (1.0 + r) * wA * kA;
    a->vx += static_cast<float>(kANew * dx);
    a->vy += static_cast<float>(kANew * dy);
    b->vx += static_cast<float>(kBNew * dx);
    b->vy += static_cast<float>(kBNew * dy);
}

// dx, dy: b's centre minus a's; d: their distance (0 <= d < rs).
void bounce(Object* a, Object* b, float dx, float dy, float d, float rs) {
    // Half the overlap along the line of centres, for each body.
    float px;
    float py;
    // rs / d overflows for centres closer than about 1e-38 px of each other
    // (possible next to coordinate 0): such a pair is as good as at one point.
    if (d == 0.0f || !std::isfinite(rs / d)) {
        // Two centres at one point (a map can place two bodies so) have no
        // line between them and would divide by zero: part them along +x as
        // if b lay just right of a, and measure the impact as for two bodies
        // that touch.
        px = rs * 0.5f;
        py = 0.0f;
        dx = rs;
        dy = 0.0f;
        d = rs;
    } else {
        const float o = (rs / d - 1.0f) * 0.5f;
        px = dx * o;
        py = dy * o;
    }
    if (isImmovable(a)) {
        b->x += 2.0f * px;
        b->y += 2.0f * py;
    } else if (isImmovable(b)) {
        a->x -= 2.0f * px;
        a->y -= 2.0f * py;
    } else {
        a->x -= px;
        a->y -= py;
        b->x += px;
        b->y += py;
    }

    // Normal velocities as multiples of (dx, dy). The two are computed
    // differently (a quotient, a product with the reciprocal) on purpose:
    // their roundings are part of the simulation.
    const double d2 = pow(static_cast<double>(d), 2.0);
    const float dotA = dx * a->vx + dy * a->vy;
    const float kA = static_cast<float>(static_cast<double>(dotA) / d2);
    a->vx -= kA * dx;
    a->vy -= kA * dy;
    const float dotB = dx * b->vx + dy * b->vy;
    const float kB = static_cast<float>(static_cast<double>(dotB) * (1.0 / d2));
    b->vx -= kB * dx;
    b->vy -= kB * dy;

    const float mA = a->mass;
    const float mB = b->mass;
    const float inv = 1.0f / (mA + mB);
    if (std::isfinite(inv)) {
        a->vx += ((mA - RESTITUTION * mB) * kA * dx + ONE_PLUS_RESTITUTION * mB * kB * dx) * inv;
        a->vy += ((mA - RESTITUTION * mB) * kA * dy + ONE_PLUS_RESTITUTION * mB * kB * dy) * inv;
        b->vx += ((mB - RESTITUTION * mA) * kB * dx + ONE_PLUS_RESTITUTION * mA * kA * dx) * inv;
        b->vy += ((mB - RESTITUTION * mA) * kB * dy + ONE_PLUS_RESTITUTION * mA * kA * dy) * inv;
    } else {
        shareByWeights(a, b, mA, mB, kA, kB, dx, dy);
    }

    const float closing = kA - kB;
    const float impact = static_cast<float>(pow(static_cast<double>(closing), 2.0) * IMPACT_SCALE);
    a->hitFlash = true;
    b->hitFlash = true;
    a->health -= impact;
    b->health -= impact;
    if (damageObserver) {
        // closing is in multiples of the centre line (dx, dy), whose length is d.
        reportDamage(DAMAGE_IMPACT, a, b, impact, closing * d);
        reportDamage(DAMAGE_IMPACT, b, a, impact, closing * d);
    }

    const float mx = (a->x + b->x) * 0.5f - ship->x;
    const float my = (a->y + b->y) * 0.5f - ship->y;
    const float md = static_cast<float>(detHypot(static_cast<double>(mx), static_cast<double>(my)));
    if (md < SOUND_RANGE && impact > IMPACT_SOUND_THRESHOLD) playCollideSFX(impact, mx, md);
}

}  // namespace

// One overlapping pair: the first response that applies.
void respond(Object* a, Object* b, float dx, float dy, float d, float rs) {
    if ((isHook(a) || isHook(b)) && !a->grappled && !b->grappled && a->type <= TYPE_SUN &&
        b->type <= TYPE_SUN) {
        Object* hook = isHook(a) ? a : b;
        Object* other = hook == a ? b : a;
        // Suns cannot be caught; the hook passes over them.
        if (other->type != TYPE_SUN) catchWithHook(hook, other);
        return;
    }
    if (isProjectile(a)) {
        hitWithProjectile(a, b);
        return;
    }
    if (isProjectile(b)) {
        hitWithProjectile(b, a);
        return;
    }
    if (a->type == TYPE_SUN && !isHook(b)) {
        if (damageObserver) reportDamage(DAMAGE_SUN, b, a, b->health, approachSpeed(b, a));
        b->health = 0;
        return;
    }
    if (b->type == TYPE_SUN && !isHook(a)) {
        if (damageObserver) reportDamage(DAMAGE_SUN, a, b, a->health, approachSpeed(a, b));
        a->health = 0;
        return;
    }
    if (a->type == TYPE_BLACK_HOLE && !isHook(b)) {
        swallow(a, b);
        return;
    }
    if (b->type == TYPE_BLACK_HOLE && !isHook(a)) {
        swallow(b, a);
        return;
    }
    bounce(a, b, dx, dy, d, rs);
}
