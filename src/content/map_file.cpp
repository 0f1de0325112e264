#include "content/map_file.h"

#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <locale>
#include <sstream>
#include <utility>

#include "assets/images.h"
#include "content/keyword_hint.h"
#include "content/map_limits.h"
#include "content/number_reading.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"

float spawnX = 0, spawnY = 0, spawnVX = 0, spawnVY = 0;
bool spawnSet = false;

SDL_Surface* mapDrawTarget = nullptr;

namespace {

// Every mine collides with this radius, whatever the size of its image.
const float MINE_RADIUS = 15.0f;
const float BODY_HEALTH = 100.0f;
const float TURRET_HEALTH = 100.0f;

// The scaled mine, planet and sun images of the current level, one per Object.
// Their pixels and the lens squares of the level's black holes are counted
// against the level's budgets (map_limits.h).
std::vector<SDL_Surface*> mapImages;
double mapImagePixels = 0;  // pixels held by mapImages
double lensPixels = 0;      // pixels of the lens squares of the level's black holes
int mapObjects = 0;         // objects made by the map being read

// Turret slots of enemy kinds 1..3, first the one kept in turretLink1.
const int TURRET_SLOTS[3][2] = {{0, -1}, {1, 2}, {3, -1}};

// Keywords are compared whole: "enemy10" is kind 10, never kind 1.
int enemyKindOf(const std::string& word) {
    for (int kind = 1; kind <= NUM_ENEMY_KINDS; kind++) {
        if (word == "enemy" + std::to_string(kind)) return kind;
    }
    return 0;
}

// SDL run-length encodes an image for the screen the first time it is blitted
// there, which for a large body takes a tenth of a second or more: done in the
// frame that first shows it, a few such bodies would stall that frame. One
// pixel of the image blitted onto the screen here does it at load time; the
// screen's pixel is put back, so nothing shows.
void encodeNow(SDL_Surface* image) {
    SDL_Surface* screen = mapDrawTarget ? mapDrawTarget : SDL_GetVideoSurface();
    if (!screen || image->w < 1 || image->h < 1 || screen->w < 1 || screen->h < 1) return;
    const int bytes = screen->format->BytesPerPixel;
    Uint8 saved[4];
    SDL_LockSurface(screen);
    memcpy(saved, screen->pixels, bytes);
    SDL_UnlockSurface(screen);
    SDL_Rect from = {0, 0, 1, 1};
    SDL_Rect to = {0, 0, 1, 1};
    SDL_BlitSurface(image, &from, screen, &to);
    SDL_LockSurface(screen);
    memcpy(screen->pixels, saved, bytes);
    SDL_UnlockSurface(screen);
}

// A per-Object copy of image scaled by zoom, with source alpha and in the
// screen's format; null when there is no image to scale. *shrunk tells that
// the copy had to be made smaller than asked.
SDL_Surface* scaledImage(SDL_Surface* image, float zoom, bool* shrunk) {
    *shrunk = false;
    if (!image) return nullptr;
    double scale = static_cast<double>(zoom);
    const int longest = std::max(image->w, image->h);
    if (!std::isfinite(scale)) return nullptr;
    if (std::fabs(scale) * longest > MAX_SCALED_SIDE) {
        scale = std::copysign(MAX_SCALED_SIDE / longest, scale);
        *shrunk = true;
    }
    const double area = (std::fabs(scale) * image->w) * (std::fabs(scale) * image->h);
    const double left = std::max(MAX_LEVEL_IMAGE_PIXELS - mapImagePixels, 0.0);
    if (area > left) {
        scale *= std::sqrt(left / area);
        *shrunk = true;
    }
    SDL_Surface* scaled = zoomExactly(image, scale, scale, SMOOTHING_ON);
    if (!scaled) return nullptr;
    SDL_Surface* converted = convertAlpha(scaled);
    if (converted) {
        encodeNow(converted);
        mapImages.push_back(converted);
        mapImagePixels += static_cast<double>(converted->w) * converted->h;
    }
    return converted;
}

std::string number(double value) {
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string entryAt(const std::string& keyword, float x, float y) {
    return "entry \"" + keyword + "\" at (" + number(x) + ", " + number(y) + ")";
}

void noteBody(MapReport& report, const std::string& keyword, const Object* o,
              bool imageShrunk = false) {
    report.bodies.push_back({keyword, o->type, o->x, o->y, o->radius, imageShrunk});
    if (imageShrunk) {
        const SDL_Surface* image = o->sprite;
        report.limits.push_back(entryAt(keyword, o->x, o->y) + " radius " + number(o->radius) +
                                " is too large to draw at its size: its image is drawn " +
                                (image ? number(image->w) + " x " + number(image->h) + " pixels"
                                       : std::string("not at all")) +
                                " (it still collides and pulls at its full size)");
    }
}

// The name and limits of one value of an entry.
struct Range {
    const char* name;
    float value;
    float low;
    float high;
};

// Whether every value lies within its range; if not, the entry is noted as
// making nothing.
bool withinLimits(MapReport& report, const std::string& where,
                  std::initializer_list<Range> ranges) {
    for (const Range& r : ranges) {
        if (r.value >= r.low && r.value <= r.high) continue;
        report.limits.push_back(where + ": " + r.name + " " + number(r.value) + " is outside " +
                                number(r.low) + " to " + number(r.high) +
                                "; the entry makes nothing");
        return false;
    }
    return true;
}

bool positionWithinLimits(MapReport& report, const std::string& keyword, float x, float y) {
    return withinLimits(report, entryAt(keyword, x, y),
                        {{"x", x, -MAX_MAP_COORDINATE, MAX_MAP_COORDINATE},
                         {"y", y, -MAX_MAP_COORDINATE, MAX_MAP_COORDINATE}});
}

// Counts one more object of the map; false once the map has made as many as
// it may (noted once).
bool roomForObject(MapReport& report) {
    if (mapObjects < MAX_MAP_OBJECTS) {
        mapObjects++;
        return true;
    }
    if (mapObjects == MAX_MAP_OBJECTS) {
        report.limits.push_back("more than " + number(MAX_MAP_OBJECTS) +
                                " objects: the entries after the " + number(MAX_MAP_OBJECTS) +
                                "th make nothing");
        mapObjects++;
    }
    return false;
}

// Whether a black hole of this radius gets its lens within the level's lens
// budget; counts its square when it does.
bool roomForLens(float radius) {
    if (!(radius <= MAX_LENS_RADIUS)) return false;
    // The lens square is six radii wide, truncated (render/black_hole_lens).
    const double n = static_cast<int>(6 * radius);
    const double square = n > 0 ? n * n : 0;
    if (lensPixels + square > MAX_LEVEL_LENS_PIXELS) return false;
    lensPixels += square;
    return true;
}

Object* makeMine(float x, float y, bool* imageShrunk) {
    SDL_Surface* image = scaledImage(mineSprite, MINE_RADIUS / mineRadius, imageShrunk);
    Object* mine =
        new Object(mineMass, MINE_RADIUS, x, y, 0, 0, 0, 0, image, TYPE_MINE, 0, mineHealth);
    objects.push_back(mine);
    drawables.push_back(mine);
    dynamicMasses.push_back(mine);
    ennemies.push_back(mine);
    return mine;
}

// The gun turret of slot t, placed so that its pivot sits at pixel
// (turretX, turretY) of the enemy's image and turning with the enemy.
Connector* attachTurret(Object* enemy, int t) {
    const int k = enemy->enemyKind - 1;
    Object* gun = new Object(1.0f, 1.0f, 0, 0, 0, 0, 0, 0, turretSprites[t], TYPE_TURRET,
                             enReloadTime[k], TURRET_HEALTH);
    const SDL_Surface* hull = enemy->sprite;
    const int halfW = hull ? hull->w / 2 : 0;
    const int halfH = hull ? hull->h / 2 : 0;
    Connector* link = enemy->addChild(gun, turretX[t] - halfW, turretY[t] - halfH, 0.0f, true,
                                      false, false, true);
    drawables.push_back(gun);
    return link;
}

Object* makeEnemy(int kind, float x, float y, float vx, float vy, float angle) {
    const int k = kind - 1;
    Object* enemy = new Object(enMass[k], enRadius[k], x, y, vx, vy, angle, 0, enemySprites[k],
                               TYPE_ENEMY, enReloadTime[k], enHealth[k]);
    enemy->enemyKind = kind;
    objects.push_back(enemy);
    dynamicMasses.push_back(enemy);
    drawables.push_back(enemy);
    ennemies.push_back(enemy);
    numEnemies += 1;
    if (kind <= 3) {
        const int* slots = TURRET_SLOTS[kind - 1];
        enemy->turretLink1 = attachTurret(enemy, slots[0]);
        if (slots[1] >= 0) enemy->turretLink2 = attachTurret(enemy, slots[1]);
    }
    return enemy;
}

// Planets, suns and black holes.
Object* makeAttractor(int type, float x, float y, float mass, float radius, SDL_Surface* sprite) {
    Object* body = new Object(mass, radius, x, y, 0, 0, 0, 0, sprite, type, 0, BODY_HEALTH);
    objects.push_back(body);
    attractingMasses.push_back(body);
    drawables.push_back(body);
    return body;
}

// Reads the values of one entry; the first value that cannot be read stops
// the entry (nothing is made of it) and the whole map.
class EntryReader {
public:
    EntryReader(std::istream& in, MapReport& report, const std::string& keyword,
                const std::string& text, const LineIndex& lines, int line)
        : in(in), report(report), keyword(keyword), text(text), lines(lines), line(line) {}

    // names: the values' names in file order, separated by spaces.
    template <typename... T>
    bool values(const char* names, T&... targets) {
        valueNames = names;
        valueIndex = 0;
        return (value(targets) && ...);
    }

private:
    std::istream& in;
    MapReport& report;
    const std::string& keyword;
    const std::string& text;
    const LineIndex& lines;
    int line;
    std::string valueNames;
    int valueIndex = 0;

    std::string valueName() const {
        size_t start = 0;
        for (int i = 0; i < valueIndex; i++) start = valueNames.find(' ', start) + 1;
        return valueNames.substr(start, valueNames.find(' ', start) - start);
    }

    bool value(float& target) {
        const std::streampos before = in.tellg();
        std::string badToken;
        if (readNumber(in, target, badToken)) {
            valueIndex++;
            return true;
        }
        report.cutEntry = keyword;
        report.badValue = badToken;
        report.cutValueName = valueName();
        report.cutLine = line;
        if (!badToken.empty() && before != std::streampos(-1)) {
            const size_t at = text.find_first_not_of(" \t\n\r\f\v", static_cast<size_t>(before));
            if (at != std::string::npos) report.cutLine = lines.lineOf(std::streampos(at));
        }
        return false;
    }
};

enum EntryResult { NOT_AN_ENTRY, ENTRY_READ, ENTRY_CUT };

// Reads and acts on the entry named by keyword.
EntryResult readEntry(const std::string& keyword, EntryReader& entry, MapReport& report) {
    float x, y, vx, vy, angle, mass, radius, width, height;
    int kind;
    bool read = true;
    // Planets, suns and black holes.
    auto bodyWithinLimits = [&]() {
        return positionWithinLimits(report, keyword, x, y) &&
               withinLimits(report, entryAt(keyword, x, y),
                            {{"mass", mass, -MAX_BODY_MASS, MAX_BODY_MASS},
                             {"radius", radius, 0.0f, MAX_BODY_RADIUS}}) &&
               roomForObject(report);
    };
    if (keyword == "world") {
        read = entry.values("width height", width, height);
        if (read && withinLimits(report, "entry \"world\"",
                                 {{"width", width, MIN_WORLD_SIDE, MAX_WORLD_SIDE},
                                  {"height", height, MIN_WORLD_SIDE, MAX_WORLD_SIDE}})) {
            worldW = width;
            worldH = height;
            report.worldSeen = true;
        }
    } else if (keyword == "mine") {
        read = entry.values("x y", x, y);
        if (read && positionWithinLimits(report, keyword, x, y) && roomForObject(report)) {
            bool shrunk;
            const Object* mine = makeMine(x, y, &shrunk);
            noteBody(report, keyword, mine, shrunk);
        }
    } else if ((kind = enemyKindOf(keyword)) > 0) {
        read = entry.values("x y vx vy angle", x, y, vx, vy, angle);
        if (read && positionWithinLimits(report, keyword, x, y) &&
            withinLimits(report, entryAt(keyword, x, y),
                         {{"vx", vx, -MAX_MAP_SPEED, MAX_MAP_SPEED},
                          {"vy", vy, -MAX_MAP_SPEED, MAX_MAP_SPEED},
                          {"angle", angle, -MAX_MAP_ANGLE, MAX_MAP_ANGLE}}) &&
            roomForObject(report)) {
            noteBody(report, keyword, makeEnemy(kind, x, y, vx, vy, angle));
        }
    } else if (keyword == "planet") {
        read = entry.values("x y mass radius", x, y, mass, radius);
        if (read && bodyWithinLimits()) {
            bool shrunk;
            SDL_Surface* image = scaledImage(planetSprite, radius / planetBaseRadius, &shrunk);
            noteBody(report, keyword, makeAttractor(TYPE_PLANET, x, y, mass, radius, image),
                     shrunk);
        }
    } else if (keyword == "sun") {
        read = entry.values("x y mass radius", x, y, mass, radius);
        if (read && bodyWithinLimits()) {
            bool shrunk;
            SDL_Surface* image = scaledImage(sunSprite, radius / sunBaseRadius, &shrunk);
            noteBody(report, keyword, makeAttractor(TYPE_SUN, x, y, mass, radius, image), shrunk);
        }
    } else if (keyword == "blackhole") {
        read = entry.values("x y mass radius", x, y, mass, radius);
        // A black hole is never drawn; the hook image only fills the slot.
        if (read && bodyWithinLimits()) {
            Object* hole = makeAttractor(TYPE_BLACK_HOLE, x, y, mass, radius, gHook);
            noteBody(report, keyword, hole);
            if (!roomForLens(radius)) {
                hole->coreOnly = true;
                report.limits.push_back(entryAt(keyword, x, y) + " radius " + number(radius) +
                                        " is too large for its lens (" +
                                        (radius > MAX_LENS_RADIUS
                                             ? "radius over " + number(MAX_LENS_RADIUS)
                                             : std::string("the level's lenses are too large "
                                                           "together")) +
                                        "): only its black core is drawn");
            }
        }
    } else if (keyword == "spawn") {
        read = entry.values("x y vx vy", x, y, vx, vy);
        if (read && positionWithinLimits(report, keyword, x, y) &&
            withinLimits(report, entryAt(keyword, x, y),
                         {{"vx", vx, -MAX_MAP_SPEED, MAX_MAP_SPEED},
                          {"vy", vy, -MAX_MAP_SPEED, MAX_MAP_SPEED}})) {
            spawnX = x;
            spawnY = y;
            spawnVX = vx;
            spawnVY = vy;
            report.spawnSeen = true;
        }
    } else {
        return NOT_AN_ENTRY;
    }
    return read ? ENTRY_READ : ENTRY_CUT;
}

}  // namespace

void loadMap(std::istream& in, MapReport* report) {
    MapReport ownReport;
    MapReport& r = report ? *report : ownReport;
    // Read whole first, so that every message can say on which line it
    // stands; the entries are read from the copy exactly as from the file.
    std::istringstream text(readAll(in));
    const std::string& whole = text.str();
    const LineIndex lines(whole);
    text.imbue(std::locale::classic());
    mapObjects = 0;
    bool skipping = false;
    std::string keyword;
    for (;;) {
        int line = 0;
        if (!readWordOnLine(text, whole, lines, keyword, line)) break;
        const size_t bodiesBefore = r.bodies.size();
        EntryReader entry(text, r, keyword, whole, lines, line);
        const EntryResult result = readEntry(keyword, entry, r);
        r.limitLines.resize(r.limits.size(), line);
        for (size_t b = bodiesBefore; b < r.bodies.size(); b++) r.bodies[b].line = line;
        if (result == NOT_AN_ENTRY) {
            r.skipped.push_back(keyword);
            // A word that is no entry name and the numbers after it are one
            // mistake: they make one message.
            if (skipping) {
                r.skippedRuns.back().count++;
            } else {
                r.skippedRuns.push_back({line, keyword, 1});
            }
            skipping = true;
        } else {
            skipping = false;
        }
        if (result == ENTRY_CUT) break;
    }
    // The first map of a run without a "spawn" entry starts the ship at the
    // world's centre at rest; later ones keep the previous map's start.
    if (!r.spawnSeen && !spawnSet) {
        spawnX = worldW / 2;
        spawnY = worldH / 2;
        spawnVX = 0;
        spawnVY = 0;
    }
    spawnSet = true;
}

std::string mapStopReason(const MapReport& report) {
    if (report.cutEntry.empty()) return "";
    const std::string what =
        report.cutEntry + " " + report.cutValueName + ": a number was expected";
    if (report.badValue.empty()) {
        return what + " but the file ends; the entry makes nothing";
    }
    return what + ", not \"" + report.badValue + "\"; the rest of the map is not read";
}

const std::vector<std::string>& mapKeywords() {
    static const std::vector<std::string> keywords = [] {
        std::vector<std::string> list = {"world", "mine", "planet", "sun", "blackhole", "spawn"};
        for (int kind = 1; kind <= NUM_ENEMY_KINDS; kind++) {
            list.push_back("enemy" + std::to_string(kind));
        }
        return list;
    }();
    return keywords;
}

std::vector<std::string> mapMessages(const std::string& path, const MapReport& report) {
    std::vector<std::pair<int, std::string>> found;
    for (const SkippedRun& run : report.skippedRuns) {
        std::string text = "\"" + run.word + "\" is no entry name";
        if (run.count == 1) {
            text += " and is skipped";
        } else {
            text += run.count == 2 ? ": it and the word after it are skipped"
                                   : ": it and the " + std::to_string(run.count - 1) +
                                         " words after it are skipped";
        }
        found.push_back({run.line, text + keywordHint(run.word, mapKeywords())});
    }
    for (size_t i = 0; i < report.limits.size(); i++) {
        found.push_back(
            {i < report.limitLines.size() ? report.limitLines[i] : 0, report.limits[i]});
    }
    const std::string stop = mapStopReason(report);
    if (!stop.empty()) found.push_back({report.cutLine, stop});
    std::stable_sort(found.begin(), found.end(),
                     [](const std::pair<int, std::string>& a,
                        const std::pair<int, std::string>& b) { return a.first < b.first; });
    std::vector<std::string> messages;
    for (const auto& entry : found)
        messages.push_back(fileMessage(path, entry.first, entry.second));
    return messages;
}

std::string mapNamedAt;

void loadMapFile(const std::string& path) {
    std::ifstream file(path.c_str());
    if (!file) {
        printf("Error opening map");
        fflush(stdout);
        fprintf(stderr, "\n%s: cannot open the map: %s\n", path.c_str(), strerror(errno));
        if (!mapNamedAt.empty()) fprintf(stderr, "%s: names this map\n", mapNamedAt.c_str());
        exit(1);
    }
    numEnemies = 0;
    MapReport report;
    loadMap(file, &report);
    const std::vector<std::string> messages = mapMessages(path, report);
    const size_t cap = MAX_MAP_WARNINGS;
    for (size_t i = 0; i < messages.size() && i < cap; i++) {
        fprintf(stderr, "%s\n", messages[i].c_str());
    }
    if (messages.size() > cap) {
        // Where reading stopped is the last message and always shown.
        const bool stopped = !mapStopReason(report).empty();
        const size_t hidden = messages.size() - cap - (stopped ? 1 : 0);
        if (hidden > 0) {
            fprintf(stderr, "%s\n",
                    fileMessage(path, 0,
                                std::to_string(hidden) +
                                    " more messages like those above (tethership-mapcheck "
                                    "lists them all)")
                        .c_str());
        }
        if (stopped) fprintf(stderr, "%s\n", messages.back().c_str());
    }
}

void freeMapImages() {
    for (SDL_Surface* image : mapImages) SDL_FreeSurface(image);
    mapImages.clear();
    mapImagePixels = 0;
    lensPixels = 0;
}
