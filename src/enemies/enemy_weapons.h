// The weapons of the twelve enemy kinds.
#pragma once

class Object;

// Creates the projectiles of the enemy's kind and plays its sound; target and
// dist (the enemy-to-ship distance) place the sound.
void fireEnemyWeapon(Object* enemy, Object* target, float dist);
