// Checks map files with the game's own map reader and lists what a map maker
// would want to know before a player finds it.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/images.h"
#include "content/data_folders.h"
#include "content/keyword_hint.h"
#include "content/map_file.h"
#include "content/map_list.h"
#include "content/number_reading.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/startup.h"

namespace {

// The text repeats the default world size and the exit codes of main, so a change to either has to
// be made here too.
const char USAGE[] =
    "usage: tethership-mapcheck FILE...\n"
    "Checks map files, map lists and tuning files with the game's own readers.\n"
    "A file called \"maplist\" is a map list and one called \"data\" a tuning file;\n"
    "any other is told by its content (a list starts with a number, a tuning\n"
    "file has sections such as \"ship\" or \"hook\"), else it is a map.\n"
    "\n"
    "A map: words that are no entry name (with the entry name meant, when one is\n"
    "close), a value that is not a number, a missing \"spawn\" entry, bodies\n"
    "(planets, suns, black holes, mines, enemies) that overlap or stand at the\n"
    "same point (the game pushes them apart in the first steps, and they can fly\n"
    "across the map), entries beyond the game's limits (values out of range,\n"
    "too many objects, bodies too large to draw at their size, black holes drawn\n"
    "without a lens), a spawn where the ship touches a sun or a black hole, a\n"
    "map without enemies, and the number of enemies. Each map is read on its\n"
    "own, in a world of 2000 x 2000 unless it says otherwise.\n"
    "A map list: its count against its records, every music number (1 to 9),\n"
    "and every map and boss map it names, which must exist and be clean. Names\n"
    "are looked up as the game does: in the player's folder\n"
    "($XDG_DATA_HOME/tethership/maps, by default ~/.local/share/tethership/maps)\n"
    "first, then in the shipped maps/.\n"
    "A tuning file: its sections, its numbers and the range of every value.\n"
    "Every message reads FILE:LINE: TEXT, as the game prints it.\n"
    "\n"
    "Run it from the game data folder: like the game it reads the tuning file\n"
    "\"data\" there (enemy and ship sizes) and the images it names, without opening\n"
    "a window.\n"
    "Exit status: 0 when every file is clean, 1 when any is not (or cannot be\n"
    "read, is a folder or is empty), 2 when the check cannot run (no file given,\n"
    "no usable tuning file in the working directory).\n";

const float DEFAULT_WORLD_SIZE = 2000.0f;
// Bodies stacked on one point overlap in every pairing: 50 of them make 1225 pairs, which would
// bury the other findings.
const size_t MAX_OVERLAP_LINES = 20;

std::string number(double value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so 100 prints as 100 and 12.5 as
    // 12.5.
    snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string describe(const MapBody& body) {
    return body.keyword + " at (" + number(body.x) + ", " + number(body.y) + ") radius " +
           number(body.radius);
}

std::string describeWithLine(const MapBody& body) {
    // A body without a known line has 0 there and gets no suffix.
    return describe(body) + (body.line > 0 ? " (line " + std::to_string(body.line) + ")" : "");
}

// One finding and the line it belongs to (0: the whole file).
struct Finding {
    int line;
    std::string text;
};

// Distance between two points the short way round the wrapping world.
double torusDistance(double x1, double y1, double x2, double y2) {
    double dx = std::fabs(x1 - x2);
    double dy = std::fabs(y1 - y2);
    // Positions can lie more than one world apart: 50 and 4050 differ by 4000, which leaves 0, the
    // same point. A size of zero or less means no wrapping on that axis.
    if (worldW > 0) dx = std::fmod(dx, static_cast<double>(worldW));
    if (worldH > 0) dy = std::fmod(dy, static_cast<double>(worldH));
    if (worldW > 0 && dx > worldW * 0.5) dx = worldW - dx;
    if (worldH > 0 && dy > worldH * 0.5) dy = worldH - dy;
    return std::hypot(dx, dy);
}

std::vector<Finding> overlaps(const std::vector<MapBody>& bodies) {
    std::vector<Finding> found;
    for (size_t i = 0; i < bodies.size(); i++) {
        // Starting at i + 1 visits each pair once and never compares a body with itself.
        for (size_t j = i + 1; j < bodies.size(); j++) {
            const MapBody& a = bodies[i];
            const MapBody& b = bodies[j];
            const double d = torusDistance(a.x, a.y, b.x, b.y);
            // Tested first, so that two bodies of radius 0 on the same point are reported too; the
            // radius test below would let them pass.
            if (d == 0) {
                found.push_back({a.line, describe(a) + " and " + describeWithLine(b) +
                                             " stand at the same point"});
            } else if (d < static_cast<double>(a.radius) + b.radius) {
                found.push_back({a.line, describe(a) + " overlaps " + describeWithLine(b) +
                                             ": bodies that overlap at the start are pushed "
                                             "apart in the first steps and can fly across the "
                                             "map"});
            }
        }
    }
    return found;
}

// Relies on spawnX and spawnY belonging to this map and on shipRadius from the tuning in force, so
// both the map and the tuning must be loaded first.
std::vector<Finding> deadlySpawns(const std::vector<MapBody>& bodies) {
    std::vector<Finding> found;
    for (const MapBody& body : bodies) {
        if (body.type != TYPE_SUN && body.type != TYPE_BLACK_HOLE) continue;
        const double d = torusDistance(spawnX, spawnY, body.x, body.y);
        if (d < static_cast<double>(body.radius) + shipRadius) {
            found.push_back({0, "the ship at its spawn (" + number(spawnX) + ", " + number(spawnY) +
                                    "), radius " + number(shipRadius) + ", touches " +
                                    describeWithLine(body)});
        }
    }
    return found;
}

std::string count(size_t n, const char* one, const char* many) {
    // Zero takes the plural, as in "0 enemies".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Only words the result; the caller decides whether the file counts as clean.
void printSummary(const std::string& path, const std::string& what, size_t problems) {
    printf("%s\n", fileMessage(path, 0,
                               what + ", " +
                                   (problems == 0 ? std::string("clean")
                                                  : count(problems, "problem", "problems")))
                       .c_str());
}

// Reads one map into an empty world, prints its findings and empties the world
// again. True when the map is clean.
bool checkMap(const std::string& path) {
    std::ifstream in(path.c_str());
    if (!in) {
        printf("%s\n", fileMessage(path, 0, "cannot open the file").c_str());
        return false;
    }
    // These globals outlive a map. Without the reset, a map with no "world" entry would be
    // measured in the size of the map checked before it, and its enemies would be added to the
    // earlier count.
    worldW = DEFAULT_WORLD_SIZE;
    worldH = DEFAULT_WORLD_SIZE;
    numEnemies = 0;
    MapReport report;
    // Fills the global world as the game would and notes in the report what was met; the checks
    // below use both.
    loadMap(in, &report);

    // The game prints the same lines about what its reader met.
    std::vector<std::string> problems = mapMessages(path, report);
    std::vector<Finding> own;
    if (!report.spawnSeen) own.push_back({0, "no \"spawn\" entry"});
    // A stack of bodies overlaps pair by pair: the first pairs say it.
    const std::vector<Finding> overlapping = overlaps(report.bodies);
    for (size_t i = 0; i < overlapping.size() && i < MAX_OVERLAP_LINES; i++) {
        own.push_back(overlapping[i]);
    }
    // The remainder counts as one problem: 25 overlapping pairs give 20 lines and one saying 5
    // more, 21 in all.
    if (overlapping.size() > MAX_OVERLAP_LINES) {
        own.push_back({0, std::to_string(overlapping.size() - MAX_OVERLAP_LINES) +
                              " more pairs of bodies overlap"});
    }
    // Without a spawn entry there is no position of this map to measure from, and the missing
    // entry is already reported.
    if (report.spawnSeen) {
        for (const Finding& spawn : deadlySpawns(report.bodies)) own.push_back(spawn);
    }
    if (numEnemies == 0) own.push_back({0, "no enemies: the level is won at once"});
    for (const Finding& finding : own) {
        problems.push_back(fileMessage(path, finding.line, finding.text));
    }

    for (const std::string& problem : problems) printf("%s\n", problem.c_str());
    // Printed directly instead of joining problems, so a map with only this note still counts as
    // clean.
    if (!report.worldSeen) {
        printf("%s\n",
               fileMessage(path, 0,
                           "note: no \"world\" entry, so the world keeps the size of the map "
                           "played before it (2000 x 2000 at the start of a run)")
                   .c_str());
    }
    printSummary(path, count(static_cast<size_t>(numEnemies), "enemy", "enemies"), problems.size());

    // No return lies between loadMap and this point, so the next map starts from an empty world.
    // The enemy count has to be printed before it.
    disposeWorld();
    freeMapImages();
    return problems.empty();
}

// The names of the map files a list could have meant.
std::vector<std::string> mapNamesAround() {
    std::vector<std::string> names;
    std::vector<std::string> folders = {"maps"};
    if (!playerDataFolder().empty()) folders.push_back(playerDataFolder() + "/maps");
    for (const std::string& folder : folders) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name != "maplist") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

bool checkMapList(const std::string& path) {
    std::ifstream in(path.c_str());
    // The stream is not tested here, because checkFile has already opened and read this path.
    const MapListReport report = readMapListReport(in);
    std::vector<std::string> problems = mapListMessages(path, report);
    std::vector<std::string> found;  // map files to check, each once
    const std::vector<std::string> around = mapNamesAround();
    for (const MapListRecord& record : report.records) {
        // Both names of a record go through the same steps; the pair holds pointers into the
        // record, which outlives the loop.
        const std::pair<const char*, const std::string*> names[] = {{"map", &record.name},
                                                                    {"boss map", &record.bossName}};
        for (const auto& name : names) {
            const std::string file = mapFilePath(*name.second);
            if (!isReadableFile(file)) {
                problems.push_back(
                    fileMessage(path, record.line,
                                std::string(name.first) + " \"" + *name.second +
                                    "\" cannot be found: there is no " + file +
                                    (playerDataFolder().empty()
                                         ? ""
                                         : " (nor one in " + playerDataFolder() + "/maps)") +
                                    keywordHint(*name.second, around)));
                continue;
            }
            bool seen = false;
            // Compared by resolved path, so a map that several records name is read and reported
            // once.
            for (const std::string& f : found) seen = seen || f == file;
            if (!seen) found.push_back(file);
        }
    }
    // The maps are checked only after this, so the findings about the list itself stay together
    // above those of its maps.
    for (const std::string& problem : problems) printf("%s\n", problem.c_str());
    size_t unclean = 0;
    for (const std::string& file : found) {
        if (!checkMap(file)) unclean++;
    }
    if (unclean > 0) {
        // The blank entry is never printed; it only makes the list unclean and adds one to its
        // count. Two missing names and three unclean maps therefore give 3 problems, the three
        // maps together counting as one.
        problems.push_back("");
        printf("%s\n", fileMessage(path, 0,
                                   count(unclean, "map it names is not clean",
                                         "maps it names are not clean"))
                           .c_str());
    }
    printSummary(path, "map list of " + count(report.records.size(), "map", "maps"),
                 problems.size());
    return problems.empty();
}

// Declared ahead of its body because checkTuning needs it to put the game's tuning back.
bool loadGameTuning(bool quiet);

bool checkTuning(const std::string& path) {
    std::ifstream in(path.c_str());
    // The whole verdict is one string, empty when nothing is wrong, so a tuning file counts one
    // problem at most.
    const std::string problem = tuningProblem(readTuning(in), path);
    if (!problem.empty()) printf("%s\n", problem.c_str());
    printSummary(path, "tuning file", problem.empty() ? 0 : 1);
    // Maps after it are checked with the game's own tuning again.
    loadGameTuning(true);
    return problem.empty();
}

enum FileKind { MAP, MAP_LIST, TUNING };

// By name, else by content.
FileKind kindOf(const std::string& path, const std::string& text) {
    const size_t slash = path.rfind('/');
    // Only the last part of the path counts, so "maps/maplist" and "maplist" are both taken as
    // lists, whatever they contain.
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base == "maplist") return MAP_LIST;
    if (base == "data") return TUNING;
    std::istringstream words(text);
    std::string word;
    if (!(words >> word)) return MAP;
    int number;
    std::istringstream first(word);
    // The number must fill the whole word: "12" makes a list, while "12a" leaves the "a" unread
    // and goes on to the word search.
    if ((first >> number) && first.peek() == EOF) return MAP_LIST;
    const std::vector<std::string>& mapWords = mapKeywords();
    // The first word has already been taken from the stream, so it is tested before the next one
    // is read.
    do {
        bool tuningOnly = false;
        for (const std::string& section : tuningSections()) {
            if (section == word) tuningOnly = true;
        }
        // A word that is both a tuning section and a map entry decides nothing. The search goes on
        // past such words and past map entries until a word belongs to tuning alone, and without
        // one the file is a map.
        for (const std::string& entry : mapWords) {
            if (entry == word) tuningOnly = false;
        }
        if (tuningOnly) return TUNING;
    } while (words >> word);
    return MAP;
}

bool checkFile(const std::string& path) {
    struct stat info;
    // Folders are sorted out before opening, since on some systems a stream opens on a folder and
    // then reads nothing, which would be reported as an empty file.
    if (stat(path.c_str(), &info) != 0) {
        printf(
            "%s\n",
            fileMessage(path, 0, std::string("cannot open the file: ") + strerror(errno)).c_str());
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        printf("%s\n", fileMessage(path, 0,
                                   "is a folder: give a map file, a map list (maps/maplist) or a "
                                   "tuning file (data)")
                           .c_str());
        return false;
    }
    std::ifstream in(path.c_str());
    if (!in) {
        printf(
            "%s\n",
            fileMessage(path, 0, std::string("cannot open the file: ") + strerror(errno)).c_str());
        return false;
    }
    // Read in full just to tell the kind of file; the checkers open the path again and start from
    // its beginning.
    const std::string text = readAll(in);
    // A file of nothing but white space counts as empty, so kindOf gets at least one word.
    if (text.find_first_not_of(" \t\n\r\f\v") == std::string::npos) {
        printf("%s\n", fileMessage(path, 0,
                                   "the file is empty: a map needs entries, a map list a count "
                                   "and records, a tuning file its sections")
                           .c_str());
        return false;
    }
    switch (kindOf(path, text)) {
        case MAP_LIST:
            return checkMapList(path);
        case TUNING:
            return checkTuning(path);
        case MAP:
            break;
    }
    return checkMap(path);
}

// SDL without a window, the mine image and the tuning file, as the map reader
// needs them. False, after a message, when something is missing.
bool prepare() {
    // The dummy driver: a checker opens no window, whatever the desktop.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL picks its video driver during this call, so the environment variable has to be set by
    // now.
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        printf("cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    // Registered once SDL has started, so it is shut down on every way out, including the failures
    // below.
    atexit(SDL_Quit);
    // SDL can convert images to the display format only once a video mode is set, so this comes
    // before the images are loaded.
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
    // Kept for last because reading the tuning can load images, which need the video mode set
    // above.
    return loadGameTuning(false);
}

// Reads the tuning file "data" of the working directory. False, after a
// message unless quiet, when it is missing or unusable.
bool loadGameTuning(bool quiet) {
    // A relative path, so the result depends on the folder the program was started from.
    std::ifstream data("data");
    if (!data) {
        if (!quiet)
            printf("cannot open the tuning file \"data\" here: run from the game data folder\n");
        return false;
    }
    const std::string problem = tuningProblem(readTuning(data));
    if (!problem.empty()) {
        if (!quiet) printf("%s\n", problem.c_str());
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
    // Recognised only as the first argument; further on, the same word is taken as a file name.
    // Asking for help exits with 0, giving no argument with 2.
    if (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        fputs(USAGE, stdout);
        return 0;
    }
    if (!prepare()) return 2;
    bool clean = true;
    for (int i = 1; i < argc; i++) {
        // Goes on after a bad file, so one run reports on every argument and the exit status
        // covers them all.
        if (!checkFile(argv[i])) clean = false;
    }
    return clean ? 0 : 1;
}
