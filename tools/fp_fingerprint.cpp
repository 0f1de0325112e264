// Prints a hash of a float-heavy simulation run through the game's own step,
// so the floating-point builds can be compared bit for bit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/det_math.h"
#include "core/fpu.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "physics/spring.h"
#include "player/controls.h"
#include "render/beams.h"

namespace {

uint64_t hash = 1469598103934665603ull;

void mix(const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; i++) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

// Arithmetic on not-a-number gives a not-a-number whose sign and payload the
// x87 unit and SSE choose differently (this world's crowded planets send some
// objects there): every one is hashed as the same value.
float canonical(float v) { return std::isnan(v) ? std::numeric_limits<float>::quiet_NaN() : v; }

void mixObject(const Object* o) {
    const float values[] = {canonical(o->x),  canonical(o->y),     canonical(o->vx),
                            canonical(o->vy), canonical(o->angle), canonical(o->health)};
    mix(values, sizeof values);
    mix(&o->type, sizeof o->type);
}

void setTuning() {
    shipRadius = 20, shipMass = 10, shipMaxSpeed = 0.6f, shipMaxThrust = 0.012f;
    shipRotationSpeed = 0.005f, shipReloadTime = 500;
    mineRadius = 32, mineMass = 5, mineHealth = 50;
    for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
        enRadius[k] = 16 + k, enMass[k] = 8 + 3 * k, enMaxThrust[k] = 0.01f;
        enReloadTime[k] = 300 + 50 * k, enHealth[k] = 200 + 40 * k;
    }
    grapRadius = 6, grapMass = 2, grapSpeed = 1.5f, grapMaxDistance = 350, grapNumLinks = 8;
    grapReloadTime = 400, nodeRadius = 8;
}

float uniform(float low, float high) {
    return low + (high - low) * tethership::drand48();
}

void buildWorld() {
    spawnX = 1000, spawnY = 1000;
    difficulty = 1;
    assembleShip();
    const int types[] = {TYPE_ENEMY, TYPE_MINE, TYPE_NODE, TYPE_PLANET, TYPE_BULLET};
    for (int i = 0; i < 80; i++) {
        const int type = types[i % 5];
        // One draw a statement: the order of the arguments of one call is the
        // compiler's choice, and it must not decide which value goes where.
        const float mass = uniform(2, 50);
        const float radius = uniform(5, 30);
        const float x = uniform(0, 2000);
        const float y = uniform(0, 2000);
        const float vx = uniform(-0.3f, 0.3f);
        const float vy = uniform(-0.3f, 0.3f);
        const float angle = uniform(-3, 3);
        const float spin = uniform(-0.01f, 0.01f);
        const float health = uniform(50, 500);
        Object* o = new Object(mass, radius, x, y, vx, vy, angle, spin, nullptr, type, 300, health);
        if (type == TYPE_ENEMY) o->enemyKind = 1 + i % 12;
        if (type == TYPE_PLANET) o->mass = uniform(1e11f, 1e12f);
        objects.push_back(o);
        if (type == TYPE_PLANET) {
            attractingMasses.push_back(o);
        } else {
            dynamicMasses.push_back(o);
        }
        if (type == TYPE_ENEMY || type == TYPE_MINE) ennemies.push_back(o);
        if (i % 7 == 0 && type != TYPE_PLANET) springs.push_back(new Spring(ship, o, 1.0f, 3.0f));
    }
    numEnemies = 1000;
}

// The game's own sines, arc tangents and hypotenuses, in double, over angles
// and distances far beyond what the step above meets.
void mixMath() {
    for (int i = -200000; i < 200000; i++) {
        const double x = i * 0.0001234567, y = (i % 977) * 3.25 - 1500.0;
        const double values[] = {detSin(x), detCos(x), detAtan(x), detAtan2(y, x), detHypot(x, y)};
        mix(values, sizeof values);
    }
    // Lightning bolts: every line draws a random number, so their count must
    // not depend on the build.
    for (int i = 0; i < 200; i++) {
        const float x1 = uniform(0, 800), y1 = uniform(0, 600);
        const float x2 = uniform(0, 800), y2 = uniform(0, 600);
        traceLightning(x1, y1, x2, y2, 1.2f, 7.0f, [](float ax, float ay, float bx, float by) {
            const float ends[] = {ax, ay, bx, by};
            mix(ends, sizeof ends);
        });
    }
    // Sines of huge angles, reduced with many bits of pi.
    for (int e = 20; e <= 1023; e++) {
        const double x = std::ldexp(1.0 + (e % 97) * 0.0103, e);
        const double values[] = {detSin(x), detCos(-x)};
        mix(values, sizeof values);
    }
}

}  // namespace

int main() {
    setFpuPrecision();
    tethership::srand(2024);
    setTuning();
    buildWorld();
    static Uint8 keys[SDLK_LAST];
    keyState = keys;
    const SDLKey pattern[] = {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT};
    for (int step = 0; step < 4000; step++) {
        memset(keys, 0, sizeof keys);
        keys[pattern[(step / 250) % 4]] = 1;
        pointerWorldX = uniform(0, 2000);
        runStep();
        if (step % 100 == 0) {
            for (const Object* o : objects) mixObject(o);
        }
    }
    for (const Object* o : objects) mixObject(o);
    for (const Spring* s : springs) {
        const float length = canonical(s->lastLength);
        mix(&length, sizeof length);
    }
    mixMath();
    printf("%016llx\n", static_cast<unsigned long long>(hash));
    disposeWorld();
    return 0;
}
