// Checks map files with the game's own map reader and lists what a map maker
// would want to know before a player finds it.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "assets/images.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/startup.h"

namespace {

const char USAGE[] =
    "usage: tethership-mapcheck FILE...\n"
    "Reads each map file with the game's own map reader and lists the words it\n"
    "skipped, a value it could not read, a missing \"spawn\" entry, bodies (planets,\n"
    "suns, black holes, mines, enemies) that overlap or stand at the same point,\n"
    "entries beyond the game's limits (values out of range, too many objects,\n"
    "bodies too large to draw at their size, black holes drawn without a lens),\n"
    "a spawn where the ship touches a sun or a black hole, a map without enemies,\n"
    "and the number of enemies.\n"
    "Run it from the game data folder: like the game it reads the tuning file\n"
    "\"data\" there (enemy and ship sizes) and the images it names, without opening\n"
    "a window. Each map is read on its own, in a world of\n"
    "2000 x 2000 unless it says otherwise.\n"
    "Exit status: 0 when every file is clean, 1 when any is not, 2 when the\n"
    "check cannot run (no file given, no usable tuning file).\n";

const float DEFAULT_WORLD_SIZE = 2000.0f;

std::string number(double value) {
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string describe(const MapBody& body) {
    return body.keyword + " at (" + number(body.x) + ", " + number(body.y) + ") radius " +
           number(body.radius);
}

// Distance between two points the short way round the wrapping world.
double torusDistance(double x1, double y1, double x2, double y2) {
    double dx = std::fabs(x1 - x2);
    double dy = std::fabs(y1 - y2);
    if (worldW > 0) dx = std::fmod(dx, static_cast<double>(worldW));
    if (worldH > 0) dy = std::fmod(dy, static_cast<double>(worldH));
    if (worldW > 0 && dx > worldW * 0.5) dx = worldW - dx;
    if (worldH > 0 && dy > worldH * 0.5) dy = worldH - dy;
    return std::hypot(dx, dy);
}

std::vector<std::string> overlaps(const std::vector<MapBody>& bodies) {
    std::vector<std::string> found;
    for (size_t i = 0; i < bodies.size(); i++) {
        for (size_t j = i + 1; j < bodies.size(); j++) {
            const MapBody& a = bodies[i];
            const MapBody& b = bodies[j];
            const double d = torusDistance(a.x, a.y, b.x, b.y);
            if (d == 0) {
                found.push_back(describe(a) + " and " + describe(b) + " stand at the same point");
            } else if (d < static_cast<double>(a.radius) + b.radius) {
                found.push_back(describe(a) + " overlaps " + describe(b));
            }
        }
    }
    return found;
}

std::vector<std::string> deadlySpawns(const std::vector<MapBody>& bodies) {
    std::vector<std::string> found;
    for (const MapBody& body : bodies) {
        if (body.type != TYPE_SUN && body.type != TYPE_BLACK_HOLE) continue;
        const double d = torusDistance(spawnX, spawnY, body.x, body.y);
        if (d < static_cast<double>(body.radius) + shipRadius) {
            found.push_back("the ship at its spawn (" + number(spawnX) + ", " + number(spawnY) +
                            "), radius " + number(shipRadius) + ", touches " + describe(body));
        }
    }
    return found;
}

// Reads one map into an empty world, prints its findings and empties the world
// again. True when the map is clean.
bool checkMap(const char* path) {
    std::ifstream in(path);
    if (!in) {
        printf("%s: cannot open the file\n", path);
        return false;
    }
    worldW = DEFAULT_WORLD_SIZE;
    worldH = DEFAULT_WORLD_SIZE;
    numEnemies = 0;
    MapReport report;
    loadMap(in, &report);

    std::vector<std::string> problems;
    for (const std::string& word : report.skipped) {
        problems.push_back("skipped \"" + word + "\", which is no entry name");
    }
    const std::string stopped = mapStopReason(report);
    if (!stopped.empty()) problems.push_back(stopped);
    if (!report.spawnSeen) problems.push_back("no \"spawn\" entry");
    // The game warns about the same entries, in the same words.
    for (const std::string& limit : report.limits) problems.push_back(limit);
    for (const std::string& overlap : overlaps(report.bodies)) problems.push_back(overlap);
    if (report.spawnSeen) {
        for (const std::string& spawn : deadlySpawns(report.bodies)) problems.push_back(spawn);
    }
    if (numEnemies == 0) problems.push_back("no enemies: the level is won at once");

    for (const std::string& problem : problems) printf("%s: %s\n", path, problem.c_str());
    if (!report.worldSeen) {
        printf(
            "%s: note: no \"world\" entry, so the world keeps the size of the map played "
            "before it (2000 x 2000 at the start of a run)\n",
            path);
    }
    printf("%s: %d %s, %s\n", path, numEnemies, numEnemies == 1 ? "enemy" : "enemies",
           problems.empty()
               ? "clean"
               : (number(problems.size()) + (problems.size() == 1 ? " problem" : " problems"))
                     .c_str());

    disposeWorld();
    freeMapImages();
    return problems.empty();
}

// SDL without a window, the mine image and the tuning file, as the map reader
// needs them. False, after a message, when something is missing.
bool prepare() {
    // The dummy driver: a checker opens no window, whatever the desktop.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        printf("cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    atexit(SDL_Quit);
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0);
    if (!screen) {
        printf("cannot set a video mode: %s\n", SDL_GetError());
        return false;
    }
    mineSprite = IMG_Load("effects/mine.png");
    if (!mineSprite) {
        printf("cannot load image effects/mine.png: %s\n", SDL_GetError());
        return false;
    }
    std::ifstream data("data");
    if (!data) {
        printf("cannot open the tuning file \"data\" here: run from the game data folder\n");
        return false;
    }
    const std::string problem = tuningProblem(readTuning(data));
    if (!problem.empty()) {
        printf("%s\n", problem.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs(USAGE, stdout);
        return 2;
    }
    if (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        fputs(USAGE, stdout);
        return 0;
    }
    if (!prepare()) return 2;
    bool clean = true;
    for (int i = 1; i < argc; i++) {
        if (!checkMap(argv[i])) clean = false;
    }
    return clean ? 0 : 1;
}
