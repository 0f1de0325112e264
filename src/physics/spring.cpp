#include "physics/spring.h"

#include <cmath>

#include "core/det_math.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/torus.h"

Spring::Spring(Object* first, Object* second, float stiffness, float damping)
    : stiffness(stiffness), damping(damping), first(first), second(second) {
    restLength = static_cast<float>(detHypot(first->x - second->x, first->y - second->y));
    lastLength = restLength;
}

void Spring::update(int dt) {
    // Measure the short way across the torus.
    const float dx = shortestDelta(first->x - second->x, worldW);
    const float dy = shortestDelta(first->y - second->y, worldH);

    // A chain holding a black hole is reeled in at 0.04 px/ms, without bound:
    // the rest length may go negative, which keeps pulling.
    if (first->type == TYPE_BLACK_HOLE || second->type == TYPE_BLACK_HOLE)
        restLength -= static_cast<float>(dt) * 0.04f;

    const float len = static_cast<float>(detHypot(dx, dy));

    float f = 0.0f;
    if (dt >= 1) f = (len - lastLength) * damping / static_cast<float>(dt);
    lastLength = len;

    // Compressed to half the rest length or less, only damping acts.
    if (len > restLength * 0.5f) f += (len - restLength) * stiffness;

    // Ends at exactly one point have no direction to pull along.
    if (len == 0.0f) return;
    const float ux = dx / len;
    const float uy = dy / len;
    first->fx -= f * ux;
    first->fy -= f * uy;
    second->fx += f * ux;
    second->fy += f * uy;
}
