#include "enemies/enemy_ai.h"

#include <cmath>

#include "content/tuning_file.h"
#include "core/det_math.h"
#include "core/object.h"
#include "enemies/enemy_weapons.h"

static const double PI = 3.141592653589793;
static const float TURN_RATE = 0.03f;
static const float SLOW_TURN_RATE = 0.002f;  // kind 5
static const float PINWHEEL_SPIN = 0.006f;   // kind 4, whatever the ship does
static const float DEAD_BAND = 0.1f;
static const float PULL = 0.0005f;
static const double DAMPING_SCALE = 200.0;
static const float BRAKE_RANGE = 3000.0f;
static const float FIRING_RANGE = 1000.0f;

// The brake thrust of the enemy's kind; mines (kind -1) have none.
static float brakeThrust(const Object* enemy) {
    if (enemy->enemyKind < 1 || enemy->enemyKind > NUM_ENEMY_KINDS) return 0.0f;
    return enMaxThrust[enemy->enemyKind - 1];
}

// Runs for exploding and dead enemies too: the type is not looked at, so an
// enemy keeps steering and firing through its explosion.
void AIUpdate(Object* enemy, Object* target) {
    // No torus correction: the wrap keeps both within half a world.
    const float dx = target->x - enemy->x;
    const float dy = target->y - enemy->y;
    const float dist = static_cast<float>(sqrt(static_cast<double>(dx * dx + dy * dy)));
    const float bearing =
        static_cast<float>(detAtan2(static_cast<double>(dy), static_cast<double>(dx)));

    float e = enemy->angle - bearing;
    if (e < -PI) e = static_cast<float>(e + 2.0 * PI);
    if (e > PI) e = static_cast<float>(e - 2.0 * PI);

    if (enemy->enemyKind == 4) {
        enemy->spin = PINWHEEL_SPIN;
    } else {
        const float rate = enemy->enemyKind == 5 ? SLOW_TURN_RATE : TURN_RATE;
        if (e > DEAD_BAND) {
            enemy->spin = -rate;
        } else if (e < -DEAD_BAND) {
            enemy->spin = rate;
        } else {
            enemy->spin = 0.0f;
        }
    }

    const float damp =
        static_cast<float>(sqrt(static_cast<double>(PULL / enemy->mass)) * DAMPING_SCALE);
    const float ax = enemy->vx * damp;
    const float ay = enemy->vy * damp;

    if (dist >= BRAKE_RANGE) {
        // Far away: only brake against the present motion.
        const float s = static_cast<float>(
            detHypot(static_cast<double>(enemy->vx), static_cast<double>(enemy->vy)));
        if (s == 0.0f) return;
        const float thrust = brakeThrust(enemy);
        enemy->fx -= thrust * enemy->vx / s;
        enemy->fy -= thrust * enemy->vy / s;
        return;
    }

    // A damped spring toward the ship; it replaces whatever force was there.
    enemy->fx = dx * PULL - ax;
    enemy->fy = dy * PULL - ay;

    if (!enemy->loaded || dist >= FIRING_RANGE) return;
    // Unarmed kinds and mines empty their weapon too, without a shot.
    enemy->loaded = false;
    fireEnemyWeapon(enemy, target, dist);
}
