#include "content/map_file.h"

#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>

#include "assets/images.h"
#include "content/number_reading.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"

float spawnX = 0, spawnY = 0, spawnVX = 0, spawnVY = 0;

namespace {

// Every mine collides with this radius, whatever the size of its image.
const float MINE_RADIUS = 15.0f;
const float BODY_HEALTH = 100.0f;
const float TURRET_HEALTH = 100.0f;
// A scaled image wider or taller than this would take absurd amounts of
// memory; a body that large is drawn at this size instead.
const double MAX_SCALED_SIDE = 8192.0;
// All scaled images of one level together hold at most this many pixels
// (64 MB), which also bounds the time spent scaling them: without it every
// huge body of a map costs a quarter of a gigabyte and seconds of loading.
// Bodies beyond it are drawn smaller than they are.
const double MAX_LEVEL_PIXELS = 16.0 * 1024 * 1024;

// The scaled mine, planet and sun images of the current level, one per Object.
std::vector<SDL_Surface*> mapImages;
double mapImagePixels = 0;  // pixels held by mapImages
// Whether any map of this run has set the spawn values yet.
bool spawnSet = false;

// Turret slots of enemy kinds 1..3, first the one kept in turretLink1.
const int TURRET_SLOTS[3][2] = {{0, -1}, {1, 2}, {3, -1}};

// Keywords are compared whole: "enemy10" is kind 10, never kind 1.
int enemyKindOf(const std::string& word) {
    for (int kind = 1; kind <= NUM_ENEMY_KINDS; kind++) {
        if (word == "enemy" + std::to_string(kind)) return kind;
    }
    return 0;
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
    const double left = std::max(MAX_LEVEL_PIXELS - mapImagePixels, 0.0);
    if (area > left) {
        scale *= std::sqrt(left / area);
        *shrunk = true;
    }
    SDL_Surface* scaled = zoomSurface(image, scale, scale, SMOOTHING_ON);
    if (!scaled) return nullptr;
    SDL_Surface* converted = convertAlpha(scaled);
    if (converted) {
        mapImages.push_back(converted);
        mapImagePixels += static_cast<double>(converted->w) * converted->h;
    }
    return converted;
}

void noteBody(MapReport& report, const std::string& keyword, const Object* o,
              bool imageShrunk = false) {
    report.bodies.push_back({keyword, o->type, o->x, o->y, o->radius, imageShrunk});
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
    EntryReader(std::istream& in, MapReport& report, const std::string& keyword)
        : in(in), report(report), keyword(keyword) {}

    template <typename... T>
    bool values(T&... targets) {
        return (value(targets) && ...);
    }

private:
    std::istream& in;
    MapReport& report;
    const std::string& keyword;

    bool value(float& target) {
        std::string badToken;
        if (readNumber(in, target, badToken)) return true;
        report.cutEntry = keyword;
        report.badValue = badToken;
        return false;
    }
};

enum EntryResult { NOT_AN_ENTRY, ENTRY_READ, ENTRY_CUT };

// Reads and acts on the entry named by keyword.
EntryResult readEntry(const std::string& keyword, EntryReader& entry, MapReport& report) {
    float x, y, vx, vy, angle, mass, radius, width, height;
    int kind;
    bool read = true;
    if (keyword == "world") {
        read = entry.values(width, height);
        if (read) {
            worldW = width;
            worldH = height;
            report.worldSeen = true;
        }
    } else if (keyword == "mine") {
        read = entry.values(x, y);
        if (read) {
            bool shrunk;
            const Object* mine = makeMine(x, y, &shrunk);
            noteBody(report, keyword, mine, shrunk);
        }
    } else if ((kind = enemyKindOf(keyword)) > 0) {
        read = entry.values(x, y, vx, vy, angle);
        if (read) noteBody(report, keyword, makeEnemy(kind, x, y, vx, vy, angle));
    } else if (keyword == "planet") {
        read = entry.values(x, y, mass, radius);
        if (read) {
            bool shrunk;
            SDL_Surface* image = scaledImage(planetSprite, radius / planetBaseRadius, &shrunk);
            noteBody(report, keyword, makeAttractor(TYPE_PLANET, x, y, mass, radius, image),
                     shrunk);
        }
    } else if (keyword == "sun") {
        read = entry.values(x, y, mass, radius);
        if (read) {
            bool shrunk;
            SDL_Surface* image = scaledImage(sunSprite, radius / sunBaseRadius, &shrunk);
            noteBody(report, keyword, makeAttractor(TYPE_SUN, x, y, mass, radius, image), shrunk);
        }
    } else if (keyword == "blackhole") {
        read = entry.values(x, y, mass, radius);
        // A black hole is never drawn; the hook image only fills the slot.
        if (read) {
            noteBody(report, keyword, makeAttractor(TYPE_BLACK_HOLE, x, y, mass, radius, gHook));
        }
    } else if (keyword == "spawn") {
        read = entry.values(x, y, vx, vy);
        if (read) {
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
    in.imbue(std::locale::classic());
    std::string keyword;
    while (in >> keyword) {
        EntryReader entry(in, r, keyword);
        const EntryResult result = readEntry(keyword, entry, r);
        if (result == NOT_AN_ENTRY) r.skipped.push_back(keyword);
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
    if (report.badValue.empty()) {
        return "entry \"" + report.cutEntry + "\" is cut short by the end of the file";
    }
    return "\"" + report.badValue + "\" in entry \"" + report.cutEntry +
           "\" is not a number; the rest of the map is not read";
}

void loadMapFile(const std::string& path) {
    std::ifstream file(path.c_str());
    if (!file) {
        printf("Error opening map");
        exit(1);
    }
    numEnemies = 0;
    MapReport report;
    loadMap(file, &report);
    const std::string reason = mapStopReason(report);
    if (!reason.empty()) printf("Warning: map %s: %s\n", path.c_str(), reason.c_str());
}

void freeMapImages() {
    for (SDL_Surface* image : mapImages) SDL_FreeSurface(image);
    mapImages.clear();
    mapImagePixels = 0;
}
