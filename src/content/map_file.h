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
    int line = 0;      // of its entry in the map file
};

// A word that is no entry name and the words after it up to the next entry.
struct SkippedRun {
    int line;          // of the first word
    std::string word;  // the first word
    int count;         // words skipped, the first included
};

// What one reading of a map met, for tools that check maps.
struct MapReport {
    std::vector<std::string> skipped;  // words passed over where an entry was expected
    std::string cutEntry;              // entry in which reading stopped at a value ("" if none)
    std::string badValue;      // the token there that is not a number ("" at the end of the file)
    std::string cutValueName;  // the name of that value ("radius")
    int cutLine = 0;           // its line (the entry's at the end of the file)
    std::vector<SkippedRun> skippedRuns;
    bool spawnSeen = false;
    bool worldSeen = false;
    std::vector<MapBody> bodies;  // in file order
    // Entries that met a limit of map_limits.h, as phrases for a message: a
    // value out of range, one object too many, an image drawn smaller, a
    // black hole drawn without its lens.
    std::vector<std::string> limits;
    std::vector<int> limitLines;  // the line of each entry in limits
};

// Reads a map stream to its end and creates its Objects in the world lists. A
// value that cannot be read as a number stops the reading; the Objects made
// before it stay. Fills report when one is given. Never prints or exits.
void loadMap(std::istream& in, MapReport* report = nullptr);
// Why reading stopped before the end of the map, as a phrase for a message;
// empty when the whole map was read.
std::string mapStopReason(const MapReport& report);
// Every message about what the reading met, as "path:line: text" lines in
// file order: words that are no entry name (one line for a word and the
// numbers after it, with the nearest entry name when one is close), entries
// that met a limit, and a value that is not a number. The game and the map
// checker print these same lines.
std::vector<std::string> mapMessages(const std::string& path, const MapReport& report);
// The entry names of a map file.
const std::vector<std::string>& mapKeywords();
// Opens the map file at path (or prints "Error opening map" on standard
// output, the file and the reason on standard error, and exits with status
// 1), sets numEnemies to 0 and loads it. A map whose reading stopped early is
// played with what was read; the messages of mapMessages go to standard
// error (at most MAX_MAP_WARNINGS of them, then a count of the rest).
void loadMapFile(const std::string& path);
// Where the map about to be opened was named ("maps/maplist:3"), for the
// message when it cannot be opened; empty when no map list named it.
extern std::string mapNamedAt;
// The surface the map's images are drawn onto, if not SDL's video surface
// (a picture the game scales before showing it); they are prepared for it.
extern SDL_Surface* mapDrawTarget;
// Frees the per-level scaled images that the map's Objects use; call it once
// those Objects are gone.
void freeMapImages();
