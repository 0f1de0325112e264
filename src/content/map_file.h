// Map files: the world size, the ship's start and every body and enemy of a
// level.
#pragma once

#include <SDL/SDL.h>

#include <istream>
#include <string>
#include <vector>

// Start position and velocity of the ship, from the map's "spawn" entry.
extern float spawnX;
extern float spawnY;
extern float spawnVX;
extern float spawnVY;
// Whether a map of this run has set the start yet (the first map without a
// "spawn" entry starts the ship in the middle of its world).
extern bool spawnSet;

// One Object a map entry made (an enemy's gun turrets are not listed).
struct MapBody {
    std::string keyword;  // "mine", "enemy1" .. "enemy12", "planet", "sun" or "blackhole"
    int type;
    float x;
    float y;
    float radius;
    bool imageShrunk;  // so large that its image is drawn smaller than the body
};

// What one reading of a map met, for tools that check maps.
struct MapReport {
    std::vector<std::string> skipped;  // words passed over where an entry was expected
    std::string cutEntry;              // entry in which reading stopped at a value ("" if none)
    std::string badValue;  // the token there that is not a number ("" at the end of the file)
    bool spawnSeen = false;
    bool worldSeen = false;
    std::vector<MapBody> bodies;  // in file order
    // Entries that met a limit of map_limits.h, as phrases for a message: a
    // value out of range, one object too many, an image drawn smaller, a
    // black hole drawn without its lens.
    std::vector<std::string> limits;
};

// Reads a map stream to its end and creates its Objects in the world lists. A
// value that cannot be read as a number stops the reading; the Objects made
// before it stay. Fills report when one is given. Never prints or exits.
void loadMap(std::istream& in, MapReport* report = nullptr);
// Why reading stopped before the end of the map, as a phrase for a message;
// empty when the whole map was read.
std::string mapStopReason(const MapReport& report);
// Opens the map file at path (or prints "Error opening map" and exits with
// status 1), sets numEnemies to 0 and loads it. A map whose reading stopped
// early is played with what was read, after a warning line naming the file;
// every entry that met a limit gets a warning line of its own.
void loadMapFile(const std::string& path);
// The surface the map's images are drawn onto, if not SDL's video surface
// (a picture the game scales before showing it); they are prepared for it.
extern SDL_Surface* mapDrawTarget;
// Frees the per-level scaled images that the map's Objects use; call it once
// those Objects are gone.
void freeMapImages();
