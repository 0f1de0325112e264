#include "playtest/own_motion.h"

#include <cmath>

#include "content/tuning_file.h"

namespace {

const float PI_F = 3.14159265f;
const float DIAGONAL = 0.70710677f;
const float SHIP2_SPIN = 0.003f;  // the Kestrel's fixed turning rate, rad/ms
const float REVERSE = 0.2f;       // the Kestrel's reverse thrust, of the full
const float STRAFE = 0.5f;        // and its strafe
// Key sets older than this are of no use: the eye is never further behind.
const float KEEP_MS = 1000.0f;

struct ShipState {
    float x, y, vx, vy, angle;
};

// As the controls wrap it: against pi in double, so that a target straight
// behind turns the same way round as the ship does.
float wrapToPi(float a) {
    const double pi = 3.141592653589793;
    while (a > pi) a = static_cast<float>(a - 2.0 * pi);
    while (a < -pi) a = static_cast<float>(a + 2.0 * pi);
    return a;
}

// One millisecond of the ship under these keys: the force and spin the
// controls give, then motion with the speed cap.
void stepOneMs(ShipState& s, const HeldKeys& k, int ship) {
    const int v = k.up ? -1 : (k.down ? 1 : 0);
    const int h = k.right ? 1 : (k.left ? -1 : 0);
    float fx = 0, fy = 0, spin = 0;
    const float c = std::cos(s.angle), sn = std::sin(s.angle);
    if (ship == 0) {
        float dx = static_cast<float>(h), dy = static_cast<float>(v);
        if (h != 0 && v != 0) {
            dx *= DIAGONAL;
            dy *= DIAGONAL;
        }
        const float ex = dx * shipMaxSpeed - s.vx, ey = dy * shipMaxSpeed - s.vy;
        const float m = std::hypot(ex, ey);
        if (m != 0) {
            fx = ex * shipMaxThrust / m;
            fy = ey * shipMaxThrust / m;
        }
    } else if (ship == 1) {
        if (h != 0 || v != 0) {
            const float target = std::atan2(static_cast<float>(v), static_cast<float>(h));
            const float d = wrapToPi(target - s.angle);
            spin = d > 0 ? shipRotationSpeed : -shipRotationSpeed;
            if (std::fabs(d) < PI_F / 2) {
                fx = shipMaxThrust * c;
                fy = shipMaxThrust * sn;
            }
        }
    } else {
        if (k.up) {
            fx = shipMaxThrust * c;
            fy = shipMaxThrust * sn;
        } else if (k.down) {
            fx = -REVERSE * shipMaxThrust * c;
            fy = -REVERSE * shipMaxThrust * sn;
        }
        if (k.strafeRight) {
            fx += STRAFE * shipMaxThrust * -sn;
            fy += STRAFE * shipMaxThrust * c;
        } else if (k.strafeLeft) {
            fx += STRAFE * shipMaxThrust * sn;
            fy += STRAFE * shipMaxThrust * -c;
        }
        spin = k.left ? -SHIP2_SPIN : (k.right ? SHIP2_SPIN : 0.0f);
    }
    s.vx += fx / shipMass;
    s.vy += fy / shipMass;
    const float speed = std::hypot(s.vx, s.vy);
    if (speed > shipMaxSpeed) {
        s.vx *= shipMaxSpeed / speed;
        s.vy *= shipMaxSpeed / speed;
    }
    s.x += s.vx;
    s.y += s.vy;
    s.angle += spin;
}

}  // namespace

HeldKeys heldKeysOf(const Hands& hands) {
    HeldKeys k;
    k.up = hands.keys[SDLK_UP] || hands.keys[SDLK_w];
    k.down = hands.keys[SDLK_DOWN] || hands.keys[SDLK_s];
    k.right = hands.keys[SDLK_RIGHT] || hands.keys[SDLK_d];
    k.left = hands.keys[SDLK_LEFT] || hands.keys[SDLK_a];
    k.strafeRight = hands.keys[SDLK_e] != 0;
    k.strafeLeft = hands.keys[SDLK_q] != 0;
    return k;
}

void OwnMotion::record(float nowMs, const Hands& hands) {
    presses.push_back({nowMs, heldKeysOf(hands)});
    while (presses.size() >= 2 && presses[1].first <= nowMs - KEEP_MS) presses.pop_front();
}

void OwnMotion::carryForward(View& view, float nowMs, int ship) const {
    ShipState s{view.shipX, view.shipY, view.shipVx, view.shipVy, view.shipAngle};
    size_t next = 0;
    HeldKeys keys;  // nothing held before the first record
    for (float t = view.timeMs; t < nowMs; t += 1.0f) {
        while (next < presses.size() && presses[next].first <= t) keys = presses[next++].second;
        stepOneMs(s, keys, ship);
    }
    view.shipX = s.x;
    view.shipY = s.y;
    view.shipVx = s.vx;
    view.shipVy = s.vy;
    view.shipAngle = s.angle;
}
