// The tuning file "data": every number of the ship, hooks, chain nodes, mines,
// the twelve enemy kinds and their turrets, and the images they use.
#pragma once

#include <SDL/SDL.h>

#include <istream>
#include <string>
#include <vector>

#include "content/tuning_limits.h"

const int NUM_ENEMY_KINDS = 12;
const int NUM_TURRET_SLOTS = 4;

// "ship"
extern float shipRadius;
extern float shipMass;
extern float shipMaxSpeed;
extern float shipMaxThrust;
extern float shipRotationSpeed;
extern int shipReloadTime;
// "mine"
extern float mineRadius;  // radius of the mine as drawn in its image
extern float mineMass;
extern float mineHealth;
// "enemy1t", "enemy2t1", "enemy2t2", "enemy3t": turret pivots on the enemy image
extern float turretX[NUM_TURRET_SLOTS];
extern float turretY[NUM_TURRET_SLOTS];
extern SDL_Surface* turretSprites[NUM_TURRET_SLOTS];
// "enemy1" .. "enemy12", kind N at index N - 1
extern float enRadius[NUM_ENEMY_KINDS];
extern float enMass[NUM_ENEMY_KINDS];
extern float enMaxSpeed[NUM_ENEMY_KINDS];
extern float enMaxThrust[NUM_ENEMY_KINDS];
extern float enRotationSpeed[NUM_ENEMY_KINDS];
extern int enReloadTime[NUM_ENEMY_KINDS];
extern float enHealth[NUM_ENEMY_KINDS];
extern SDL_Surface* enemySprites[NUM_ENEMY_KINDS];
// "hook"
extern float grapRadius;
extern float grapMass;
extern float grapSpeed;
extern float grapMaxDistance;
extern float grapNumLinks;
extern int grapReloadTime;
extern SDL_Surface* gHook;
// "node"
extern float nodeRadius;
extern float nodeMass;
extern float nodeMaxSpeed;
extern float nodeMaxThrust;
extern float nodeRotationSpeed;
extern int nodeReloadTime;
extern SDL_Surface* nodeSprite;
// "planet", "sun", "blackhole"
extern float planetBaseRadius;
extern SDL_Surface* planetSprite;
extern float sunBaseRadius;
extern SDL_Surface* sunSprite;
extern float blackholeBaseRadius;

// Loads one image named in the tuning file and hands it over to the caller;
// null when it cannot be loaded, with the reason in SDL_GetError().
typedef SDL_Surface* (*TuningImageLoader)(const char* path);
// Replaces the image loader (null restores IMG_Load); returns the one before.
TuningImageLoader setTuningImageLoader(TuningImageLoader loader);

struct TuningImageFailure {
    std::string path;
    std::string error;  // SDL_GetError() right after the failed load
};

// One value read, with where it stands and the range it must lie in.
struct TuningValue {
    std::string section;
    std::string name;  // "reload time"
    int line;
    double value;
    bool whole;  // read as an int
    TuningRange range;
};

// What one reading of a tuning stream met, for the checks made before the
// game starts.
struct TuningReport {
    std::vector<std::string> sectionsRead;  // sections read whole, in file order
    std::string cutSection;    // section in which reading stopped at a value ("" if none)
    std::string badValue;      // the token there that is not a number ("" at the end of the file)
    std::string stopWord;      // the word that is no section name and ended reading ("" if none)
    int stopLine = 0;          // its line
    std::string cutValueName;  // the name of the value that could not be read
    int cutLine = 0;           // its line (the section's at the end of the file)
    // The first int whose token goes on after its digits ("1200.0"); the
    // game would read the rest as the next value.
    std::string notWholeSection;
    std::string notWholeName;
    std::string notWholeToken;
    int notWholeLine = 0;
    std::vector<TuningValue> values;  // every value read, in file order
    std::vector<TuningImageFailure> imageFailures;
};

// Sets every global above to zero (freeing images an earlier reading loaded),
// then reads the tuning stream into them. Never prints and never exits.
TuningReport readTuning(std::istream& in);
// The section names of the tuning file.
const std::vector<std::string>& tuningSections();
// The reason the game cannot run with what was read (the report and the
// globals it filled), as one "path:line: text" line without line end (no line
// for a missing section or image): a value that is not a number or not a
// whole one, a missing section, an image that cannot be loaded, or a value
// outside its range (tuning_limits.h). Empty when the game can start.
std::string tuningProblem(const TuningReport& report, const std::string& path = "data");

// Reads "data" from the working directory into the globals above. A missing
// file prints "Error opening data" and exits with status 1; a file the game
// cannot run with prints the problem on one line and exits with status 1.
void loadTuning();
