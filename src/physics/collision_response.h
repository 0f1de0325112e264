// What happens to one overlapping pair of circles: a hook catch, a projectile
// hit, a sun burn, a black-hole swallow or a bounce with impact damage.
#pragma once

class Object;

// Applies the first response that holds for the pair. dx, dy: b's centre
// minus a's; d: their distance (0 <= d < rs); rs: the sum of the radii.
void respond(Object* a, Object* b, float dx, float dy, float d, float rs);
