// A listener on every loss of health the collision responses cause. The game
// never installs one; tools that study play (the playtest) do, to learn what
// hit what. A listener only reads: it must change nothing in the world.
#pragma once

class Object;

enum DamageCause {
    DAMAGE_PROJECTILE,  // source: the projectile or mine that hit
    DAMAGE_IMPACT,      // source: the body bounced off; closingSpeed in px/ms
    DAMAGE_SUN,         // source: the sun; amount: all the health that was left
    DAMAGE_BLACK_HOLE,  // source: the black hole; amount: all the health that was left
};

struct DamageReport {
    DamageCause cause;
    const Object* target;
    const Object* source;
    float amount;        // health taken
    float closingSpeed;  // speed of approach along the line of centres, px/ms
};

// Null unless a tool listens.
extern void (*damageObserver)(const DamageReport& report);
