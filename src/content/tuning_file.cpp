#include "content/tuning_file.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>

#include "content/number_reading.h"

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

namespace {

// Sections the game cannot run without: they build the ship, its hooks and
// chain nodes, every mine, enemy, turret, planet and sun, and hold the masses
// that forces are divided by. "blackhole" is read when present but not
// required: its base radius is used nowhere, so a file without it still starts.
const char* const REQUIRED_SECTIONS[] = {
    "ship",    "mine",    "enemy1t", "enemy2t1", "enemy2t2", "enemy3t", "enemy1", "enemy2",
    "enemy3",  "enemy4",  "enemy5",  "enemy6",   "enemy7",   "enemy8",  "enemy9", "enemy10",
    "enemy11", "enemy12", "hook",    "node",     "planet",   "sun"};

const char* const TURRET_SECTIONS[NUM_TURRET_SLOTS] = {"enemy1t", "enemy2t1", "enemy2t2",
                                                       "enemy3t"};

SDL_Surface* loadWithSdlImage(const char* path) {
    return IMG_Load(path);
}

TuningImageLoader imageLoader = loadWithSdlImage;

// Keywords are compared whole: "enemy1" and "enemy10" are different kinds.
int enemyIndex(const std::string& word) {
    for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
        if (word == "enemy" + std::to_string(k + 1)) return k;
    }
    return -1;
}

int turretSlot(const std::string& word) {
    for (int t = 0; t < NUM_TURRET_SLOTS; t++) {
        if (word == TURRET_SECTIONS[t]) return t;
    }
    return -1;
}

// An image replaced by a later section of the same name is no longer used by
// anyone, so it is freed.
void replaceImage(SDL_Surface*& slot, SDL_Surface* image) {
    if (slot && slot != image) SDL_FreeSurface(slot);
    slot = image;
}

void clearTuning() {
    shipRadius = shipMass = shipMaxSpeed = shipMaxThrust = shipRotationSpeed = 0;
    shipReloadTime = 0;
    mineRadius = mineMass = mineHealth = 0;
    for (int t = 0; t < NUM_TURRET_SLOTS; t++) {
        turretX[t] = turretY[t] = 0;
        replaceImage(turretSprites[t], nullptr);
    }
    for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
        enRadius[k] = enMass[k] = enMaxSpeed[k] = enMaxThrust[k] = enRotationSpeed[k] = 0;
        enReloadTime[k] = 0;
        enHealth[k] = 0;
        replaceImage(enemySprites[k], nullptr);
    }
    grapRadius = grapMass = grapSpeed = grapMaxDistance = grapNumLinks = 0;
    grapReloadTime = 0;
    replaceImage(gHook, nullptr);
    nodeRadius = nodeMass = nodeMaxSpeed = nodeMaxThrust = nodeRotationSpeed = 0;
    nodeReloadTime = 0;
    replaceImage(nodeSprite, nullptr);
    planetBaseRadius = 0;
    replaceImage(planetSprite, nullptr);
    sunBaseRadius = 0;
    replaceImage(sunSprite, nullptr);
    blackholeBaseRadius = 0;
}

// Reads the values of one section in file order. The first value that cannot
// be read ends the section: the values after it stay as they were, the
// section's image slot is left empty, and the whole reading ends.
class SectionReader {
public:
    SectionReader(std::istream& in, TuningReport& report, const std::string& section)
        : in(in), report(report), section(section) {}

    bool ok() const { return good; }

    template <typename... T>
    void values(T&... targets) {
        static_cast<void>((value(targets) && ...));
    }

    void image(SDL_Surface*& slot) {
        std::string path;
        if (good && !(in >> path)) stop("");
        if (!good) {
            replaceImage(slot, nullptr);
            return;
        }
        SDL_Surface* loaded = imageLoader(path.c_str());
        if (!loaded) report.imageFailures.push_back({path, SDL_GetError()});
        replaceImage(slot, loaded);
    }

private:
    std::istream& in;
    TuningReport& report;
    const std::string& section;
    bool good = true;

    template <typename T>
    bool value(T& target) {
        std::string badToken;
        if (readNumber(in, target, badToken)) return true;
        stop(badToken);
        return false;
    }

    void stop(const std::string& badToken) {
        good = false;
        report.cutSection = section;
        report.badValue = badToken;
    }
};

// Reads the section named by keyword; false when keyword names no section.
bool readSection(const std::string& keyword, SectionReader& r) {
    int t, k;
    if (keyword == "ship") {
        r.values(shipRadius, shipMass, shipMaxSpeed, shipMaxThrust, shipRotationSpeed,
                 shipReloadTime);
    } else if (keyword == "mine") {
        r.values(mineRadius, mineMass, mineHealth);
    } else if ((t = turretSlot(keyword)) >= 0) {
        r.values(turretX[t], turretY[t]);
        r.image(turretSprites[t]);
    } else if ((k = enemyIndex(keyword)) >= 0) {
        r.values(enRadius[k], enMass[k], enMaxSpeed[k], enMaxThrust[k], enRotationSpeed[k],
                 enReloadTime[k], enHealth[k]);
        r.image(enemySprites[k]);
    } else if (keyword == "hook") {
        r.values(grapRadius, grapMass, grapSpeed, grapMaxDistance, grapNumLinks, grapReloadTime);
        r.image(gHook);
    } else if (keyword == "node") {
        r.values(nodeRadius, nodeMass, nodeMaxSpeed, nodeMaxThrust, nodeRotationSpeed,
                 nodeReloadTime);
        r.image(nodeSprite);
    } else if (keyword == "planet") {
        r.values(planetBaseRadius);
        r.image(planetSprite);
    } else if (keyword == "sun") {
        r.values(sunBaseRadius);
        r.image(sunSprite);
    } else if (keyword == "blackhole") {
        r.values(blackholeBaseRadius);
    } else {
        return false;
    }
    return true;
}

bool isRequired(const std::string& section) {
    for (const char* required : REQUIRED_SECTIONS) {
        if (section == required) return true;
    }
    return false;
}

bool wasRead(const TuningReport& report, const std::string& section) {
    for (const std::string& read : report.sectionsRead) {
        if (read == section) return true;
    }
    return false;
}

// Where reading ended early, for a missing section that a player will look
// for in the file and find there.
std::string stopNote(const TuningReport& report) {
    if (!report.stopWord.empty()) {
        return " (reading stopped at \"" + report.stopWord + "\", which is no section name)";
    }
    if (!report.badValue.empty()) {
        return " (reading stopped at \"" + report.badValue + "\" in section \"" +
               report.cutSection + "\", which is not a number)";
    }
    return "";
}

struct PositiveValue {
    const float* value;
    std::string name;
};

// Values the game divides by.
std::vector<PositiveValue> divisors() {
    std::vector<PositiveValue> list = {{&shipMass, "ship mass"},
                                       {&grapMass, "hook mass"},
                                       {&grapNumLinks, "hook number of links"},
                                       {&mineMass, "mine mass"},
                                       {&mineRadius, "mine radius"}};
    for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
        list.push_back({&enMass[k], "enemy" + std::to_string(k + 1) + " mass"});
    }
    list.push_back({&planetBaseRadius, "planet base radius"});
    list.push_back({&sunBaseRadius, "sun base radius"});
    return list;
}

}  // namespace

TuningImageLoader setTuningImageLoader(TuningImageLoader loader) {
    const TuningImageLoader before = imageLoader;
    imageLoader = loader ? loader : loadWithSdlImage;
    return before;
}

TuningReport readTuning(std::istream& in) {
    clearTuning();
    in.imbue(std::locale::classic());
    TuningReport report;
    std::string keyword;
    while (in >> keyword) {
        SectionReader r(in, report, keyword);
        if (!readSection(keyword, r)) {
            report.stopWord = keyword;
            break;
        }
        if (!r.ok()) break;
        report.sectionsRead.push_back(keyword);
    }
    return report;
}

std::string tuningProblem(const TuningReport& report) {
    if (isRequired(report.cutSection)) {
        if (report.badValue.empty()) {
            return "data: section \"" + report.cutSection +
                   "\" is cut short by the end of the file";
        }
        return "data: \"" + report.badValue + "\" in section \"" + report.cutSection +
               "\" is not a number";
    }
    for (const char* section : REQUIRED_SECTIONS) {
        if (!wasRead(report, section)) {
            return std::string("data: missing section \"") + section + "\"" + stopNote(report);
        }
    }
    if (!report.imageFailures.empty()) {
        const TuningImageFailure& failure = report.imageFailures.front();
        return "data: cannot load image " + failure.path + ": " + failure.error;
    }
    for (const PositiveValue& divisor : divisors()) {
        if (!(*divisor.value > 0)) return "data: " + divisor.name + " must be positive";
    }
    return "";
}

void loadTuning() {
    std::ifstream file("data");
    if (!file) {
        printf("Error opening data");
        exit(1);
    }
    const std::string problem = tuningProblem(readTuning(file));
    if (!problem.empty()) {
        printf("%s\n", problem.c_str());
        exit(1);
    }
}
