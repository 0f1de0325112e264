#include "content/tuning_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

float shipRadius, shipMass, shipMaxSpeed, shipMaxThrust, shipRotationSpeed;
int shipReloadTime;
float mineRadius, mineMass, mineHealth;
float turretX[NUM_TURRET_SLOTS], turretY[NUM_TURRET_SLOTS];
SDL_Surface* turretSprites[NUM_TURRET_SLOTS];
float enRadius[NUM_ENEMY_KINDS], enMass[NUM_ENEMY_KINDS], enMaxSpeed[NUM_ENEMY_KINDS];
float enMaxThrust[NUM_ENEMY_KINDS], enRotationSpeed[NUM_ENEMY_KINDS];
int enReloadTime[NUM_ENEMY_KINDS];
float enHealth[NUM_ENEMY_KINDS];
SDL_Surface* enemySprites[NUM_ENEMY_KINDS];
float grapRadius, grapMass, grapSpeed, grapMaxDistance, grapNumLinks;
int grapReloadTime;
SDL_Surface* gHook;
float nodeRadius, nodeMass, nodeMaxSpeed, nodeMaxThrust, nodeRotationSpeed;
int nodeReloadTime;
SDL_Surface* nodeSprite;
float planetBaseRadius;
SDL_Surface* planetSprite;
float sunBaseRadius;
SDL_Surface* sunSprite;
float blackholeBaseRadius;

void loadTuning() {
    std::ifstream file("data");
    if (!file) {
        printf("Error opening data");
        exit(1);
    }
}
