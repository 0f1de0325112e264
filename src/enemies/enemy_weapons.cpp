#include "enemies/enemy_weapons.h"

void fireEnemyWeapon(Object*, Object*, float) {}
