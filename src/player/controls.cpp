#include "player/controls.h"

#include <SDL/SDL_mixer.h>

#include <cmath>

#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/camera.h"
#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "player/hooks.h"

// Before the first mouse event of the run the pointer is at the screen centre.
Uint16 pointerX = 400;
Uint16 pointerY = 300;
float pointerWorldX = 0.0f;
Uint8* keyState = nullptr;

static const double PI = 3.141592653589793;
// Unit diagonal of the eight-way table of ship 0.
static const float DIAGONAL = 0.70710677f;
// Ship 2 turns at this fixed rate, not at shipRotationSpeed.
static const float SHIP2_SPIN = 0.003f;
static const float REVERSE_THRUST = 0.2f;
static const float STRAFE_THRUST = 0.5f;

float pointerWorldY() {
    return static_cast<float>(pointerY + camY);
}

namespace {

// Either key of a direction counts.
struct Keys {
    bool up, down, right, left, strafeRight, strafeLeft;
};

Keys readKeys(const Uint8* keys) {
    Keys k;
    k.up = keys[SDLK_UP] || keys[SDLK_w];
    k.down = keys[SDLK_DOWN] || keys[SDLK_s];
    k.right = keys[SDLK_RIGHT] || keys[SDLK_d];
    k.left = keys[SDLK_LEFT] || keys[SDLK_a];
    k.strafeRight = keys[SDLK_e];
    k.strafeLeft = keys[SDLK_q];
    return k;
}

// Ships 0 and 1: up wins over down, right wins over left.
int verticalOf(const Keys& k) {
    return k.up ? -1 : (k.down ? 1 : 0);
}
int horizontalOf(const Keys& k) {
    return k.right ? 1 : (k.left ? -1 : 0);
}

// Eight-way velocity seeking: full thrust toward the wanted velocity, which is
// zero when no key is held, so the ship brakes to a standstill.
void steerShip0(const Keys& k) {
    Object* flame = ship->flame;
    flame->hidden = false;
    const int v = verticalOf(k);
    const int h = horizontalOf(k);
    float dirX = 0.0f;
    float dirY = 0.0f;
    if (v != 0 && h != 0) {
        dirX = h * DIAGONAL;
        dirY = v * DIAGONAL;
    } else if (v != 0) {
        dirY = static_cast<float>(v);
    } else if (h != 0) {
        dirX = static_cast<float>(h);
    } else {
        flame->hidden = true;
    }
    const float ex = dirX * shipMaxSpeed - ship->vx;
    const float ey = dirY * shipMaxSpeed - ship->vy;
    const float m = static_cast<float>(detHypot(static_cast<double>(ex), static_cast<double>(ey)));
    if (m != 0.0f) {
        ship->fx += ex * shipMaxThrust / m;
        ship->fy += ey * shipMaxThrust / m;
    }
}

// Turn toward the pressed direction; thrust once it lies less than a right
// angle off the heading.
void steerShip1(const Keys& k) {
    const int v = verticalOf(k);
    const int h = horizontalOf(k);
    if (v == 0 && h == 0) {
        ship->flame->hidden = true;
        ship->spin = 0.0f;
        return;
    }
    // Target headings by (vertical, horizontal); y grows downward.
    static const float TARGETS[3][3] = {
        {static_cast<float>(-3.0 * PI / 4.0), static_cast<float>(-PI / 2.0),
         static_cast<float>(-PI / 4.0)},
        {static_cast<float>(PI), 0.0f, 0.0f},
        {static_cast<float>(3.0 * PI / 4.0), static_cast<float>(PI / 2.0),
         static_cast<float>(PI / 4.0)},
    };
    const float target = TARGETS[v + 1][h + 1];
    float d = target - ship->angle;
    while (d > PI) d = static_cast<float>(d - 2.0 * PI);
    while (d < -PI) d = static_cast<float>(d + 2.0 * PI);
    // d exactly 0 turns the negative way: intended, the ship wobbles on course.
    ship->spin = d > 0.0f ? shipRotationSpeed : -shipRotationSpeed;
    if (fabs(static_cast<double>(d)) < PI / 2.0) {
        const float c = static_cast<float>(detCos(static_cast<double>(ship->angle)));
        const float s = static_cast<float>(detSin(static_cast<double>(ship->angle)));
        ship->fx += shipMaxThrust * c;
        ship->fy += shipMaxThrust * s;
        ship->flame->hidden = false;
    }
}

// Rotate and thrust, with a weak reverse and sideways strafing.
void steerShip2(const Keys& k) {
    const float c = static_cast<float>(detCos(static_cast<double>(ship->angle)));
    const float s = static_cast<float>(detSin(static_cast<double>(ship->angle)));
    if (k.up) {
        ship->fx += shipMaxThrust * c;
        ship->fy += shipMaxThrust * s;
        ship->flame->hidden = false;
    } else if (k.down) {
        // Reverse thrust shows no flame.
        ship->fx -= REVERSE_THRUST * shipMaxThrust * c;
        ship->fy -= REVERSE_THRUST * shipMaxThrust * s;
    }
    if (k.strafeRight) {
        ship->fx += STRAFE_THRUST * shipMaxThrust * -s;
        ship->fy += STRAFE_THRUST * shipMaxThrust * c;
    } else if (k.strafeLeft) {
        ship->fx += STRAFE_THRUST * shipMaxThrust * s;
        ship->fy += STRAFE_THRUST * shipMaxThrust * -c;
    }
    // Here left wins over right, unlike the other two ships.
    if (k.left) {
        ship->spin = -SHIP2_SPIN;
    } else if (k.right) {
        ship->spin = SHIP2_SPIN;
    } else {
        ship->spin = 0.0f;
    }
}

}  // namespace

bool applyShipControls() {
    static Uint8 noKeys[SDLK_LAST] = {};
    const Uint8* keys = keyState ? keyState : noKeys;
    if (keys[SDLK_ESCAPE]) return true;
    const Keys k = readKeys(keys);
    switch (difficulty) {
        case 0:
            steerShip0(k);
            break;
        case 1:
            steerShip1(k);
            break;
        default:
            steerShip2(k);
            break;
    }
    return false;
}

void updateThrustSound() {
    Object* flame = ship->flame;
    if (!flame->hidden) {
        Mix_Resume(thrustChannel);
        // Ship 0 plays the thrust sound but never shows a flame.
        if (difficulty == 0) flame->hidden = true;
    } else {
        Mix_Pause(thrustChannel);
    }
}
