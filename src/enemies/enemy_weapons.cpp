#include "enemies/enemy_weapons.h"

#include <SDL/SDL_mixer.h>

#include <cmath>

#include "assets/images.h"
#include "audio/sound.h"
#include "core/connector.h"
#include "core/det_math.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"

namespace {

const double PI = 3.141592653589793;
const float PROJECTILE_MASS = 1.0f;
const float SHREDDER_SPIN = -0.03f;

// What a projectile of a type looks like and how large it is.
float radiusOf(int type) {
    switch (type) {
        case TYPE_SHREDDER:
            return 15.0f;
        case TYPE_BFG:
            return 40.0f;
        default:
            return 3.0f;
    }
}

SDL_Surface* spriteOf(int type) {
    switch (type) {
        case TYPE_SHREDDER:
            return shredder;
        case TYPE_BFG:
            return bfgshot;
        default:
            return nullSprite;
    }
}

// A projectile belongs to its enemy (it never hits it); its health is its
// lifetime in ms.
Object* launch(Object* enemy, int type, float x, float y, float vx, float vy, float angle,
               float lifetime) {
    Object* p = new Object(PROJECTILE_MASS, radiusOf(type), x, y, vx, vy, angle, 0, spriteOf(type),
                           type, 0, lifetime);
    p->owner = enemy;
    dynamicMasses.push_back(p);
    drawables.push_back(p);
    objects.push_back(p);
    return p;
}

// The turret a kind-2 shot leaves from. The map loader always gives kind 2
// both turrets; an enemy made without them fires from its centre instead of
// reading through a null link.
const Object* turretOrSelf(const Object* enemy, const Connector* link) {
    return link ? link->child : enemy;
}

void shotSound(Object* enemy, Object* target, float dist) {
    playSFX(shot1SFX, shot1Tag, enemy->x - target->x, dist);
}

// A lightning sound already playing is not restarted; it is not placed.
void lightningSound() {
    if (Mix_Playing(lightningChannel) == 0) {
        playOnChannel(lightningChannel, lightningSFX, 0);
    }
}

}  // namespace

void fireEnemyWeapon(Object* enemy, Object* target, float dist) {
    const double a = enemy->angle;
    const float ex = enemy->x;
    const float ey = enemy->y;
    const float angle = enemy->angle;
    // The enemy's own velocity plus one pixel per ms along its heading.
    const float bx = static_cast<float>(enemy->vx + detCos(a));
    const float by = static_cast<float>(enemy->vy + detSin(a));

    switch (enemy->enemyKind) {
        case 1:
        case 11:
            shotSound(enemy, target, dist);
            launch(enemy, TYPE_BULLET, ex, ey, bx, by, angle, 1000.0f);
            break;
        case 2: {
            // From the two turrets, where their Connectors last placed them.
            shotSound(enemy, target, dist);
            const Object* t1 = turretOrSelf(enemy, enemy->turretLink1);
            const Object* t2 = turretOrSelf(enemy, enemy->turretLink2);
            launch(enemy, TYPE_BULLET, t1->x, t1->y, bx, by, angle, 1000.0f);
            launch(enemy, TYPE_BULLET, t2->x, t2->y, bx, by, angle, 1000.0f);
            break;
        }
        case 4: {
            // A pinwheel: four bullets 30 px out, each flying at right angles
            // to its arm, all turned the same way.
            shotSound(enemy, target, dist);
            const double c = 30.0 * detCos(a);
            const double s = 30.0 * detSin(a);
            launch(enemy, TYPE_BULLET, static_cast<float>(ex - s), static_cast<float>(ey + c), bx,
                   by, angle, 600.0f);
            launch(enemy, TYPE_BULLET, static_cast<float>(ex + s), static_cast<float>(ey - c), -bx,
                   -by, static_cast<float>(a + PI / 2.0), 600.0f);
            launch(enemy, TYPE_BULLET, static_cast<float>(ex - c), static_cast<float>(ey - s), -by,
                   bx, static_cast<float>(a + PI), 600.0f);
            launch(enemy, TYPE_BULLET, static_cast<float>(ex + c), static_cast<float>(ey + s), by,
                   -bx, static_cast<float>(a + 3.0 * PI / 2.0), 600.0f);
            break;
        }
        case 5: {
            lightningSound();
            const float x = static_cast<float>(ex + 100.0 * detCos(a));
            const float y = static_cast<float>(ey + 100.0 * detSin(a));
            launch(enemy, TYPE_LIGHTNING, x, y, 50.0f * bx, 50.0f * by, angle, 7.0f);
            launch(enemy, TYPE_LIGHTNING, x, y, 50.0f * bx, 50.0f * by, angle, 7.0f);
            break;
        }
        case 6: {
            Object* p = launch(enemy, TYPE_SHREDDER, ex, ey, bx, by, angle, 800.0f);
            p->spin = SHREDDER_SPIN;
            break;
        }
        case 7:
            launch(enemy, TYPE_SHREDDER, static_cast<float>(ex + 25.0 * detCos(a + PI / 2.0)),
                   static_cast<float>(ey + 25.0 * detSin(a + PI / 2.0)), bx, by, angle, 800.0f);
            launch(enemy, TYPE_SHREDDER, static_cast<float>(ex + 25.0 * detCos(a - PI / 2.0)),
                   static_cast<float>(ey + 25.0 * detSin(a - PI / 2.0)), bx, by, angle, 800.0f);
            break;
        case 8:
            for (int i = 0; i < 3; i++) {
                launch(enemy, TYPE_RAIL, ex, ey, 100.0f * bx, 100.0f * by, angle, 7.0f);
            }
            break;
        case 9:
            switch (tethership::rand() % 4 + 1) {
                case 1:
                    launch(enemy, TYPE_BULLET, ex, ey, bx, by, angle, 1000.0f);
                    shotSound(enemy, target, dist);
                    break;
                case 2:
                    launch(enemy, TYPE_LIGHTNING, ex, ey, 100.0f * bx, 100.0f * by, angle, 7.0f);
                    lightningSound();
                    break;
                case 3:
                    launch(enemy, TYPE_SHREDDER, ex, ey, bx, by, angle, 500.0f);
                    break;
                default:
                    launch(enemy, TYPE_RAIL, ex, ey, 100.0f * bx, 100.0f * by, angle, 1.0f);
                    break;
            }
            break;
        case 12:
            playSFX(bfgSFX, shot1Tag, enemy->x - target->x, dist);
            launch(enemy, TYPE_BFG, ex, ey, bx, by, angle, 2000.0f);
            break;
        default:
            // Kinds 3 and 10 and the mines carry no weapon.
            break;
    }
}
