/*
 * Turns the text of the tuning file into the global numbers and images the game runs on, and
 * judges whether the game can start with them. readTuning clears the globals, then takes one
 * section keyword after another; sectionFields maps the keyword to its targets, and a
 * SectionReader fills them in file order and notes in a TuningReport what it met. tuningProblem
 * turns that report into one message, so it belongs after the reading it judges. The image slots
 * own their surfaces, and a new reading frees them.
 */
#include "content/tuning_file.h"

#include <SDL/SDL_image.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>

#include "content/keyword_hint.h"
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

// The position here is the index into turretX, turretY and turretSprites: "enemy2t2" is slot 2.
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
    // A loader may hand back the surface the slot already holds; freeing it then would leave the
    // slot pointing at released memory. A null image just empties the slot.
    if (slot && slot != image) SDL_FreeSurface(slot);
    slot = image;
}

// Runs before each reading, so a section the new text lacks leaves zeros instead of numbers from
// an earlier reading. It also frees the surfaces, so pointers copied out of the slots before that
// are dead afterwards.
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

// One value of a section: its name in messages, where it goes, and the range
// a tuning file may give it (tuning_limits.h).
struct Field {
    const char* name;
    // Exactly one of real and whole is set; SectionReader::value picks the kind of extraction by
    // testing whole.
    float* real;  // the target of a float value, or null
    int* whole;   // the target of an int value, or null
    TuningRange range;
};

Field real(const char* name, float& target, TuningRange range) {
    return {name, &target, nullptr, range};
}

Field whole(const char* name, int& target, TuningRange range) {
    return {name, nullptr, &target, range};
}

// The values and the image slot (null if none) of the section named keyword;
// false when keyword names no section.
bool sectionFields(const std::string& keyword, std::vector<Field>& fields, SDL_Surface**& image) {
    int t, k;
    image = nullptr;
    if (keyword == "ship") {
        // The order of the fields is the order of the values in the file. The list holds
        // addresses, so building it reads and changes no tuning value.
        fields = {real("radius", shipRadius, RANGE_SHIP_RADIUS),
                  real("mass", shipMass, RANGE_MASS),
                  real("maximum speed", shipMaxSpeed, RANGE_SHIP_MAX_SPEED),
                  real("maximum thrust", shipMaxThrust, RANGE_THRUST),
                  real("rotation speed", shipRotationSpeed, RANGE_ROTATION_SPEED),
                  whole("reload time", shipReloadTime, RANGE_RELOAD_TIME)};
    } else if (keyword == "mine") {
        fields = {real("radius", mineRadius, RANGE_MINE_RADIUS), real("mass", mineMass, RANGE_MASS),
                  real("health", mineHealth, RANGE_HEALTH)};
    } else if ((t = turretSlot(keyword)) >= 0) {
        fields = {real("turret x", turretX[t], RANGE_TURRET_PIVOT),
                  real("turret y", turretY[t], RANGE_TURRET_PIVOT)};
        // A section with a slot ends in an image path. Ship, mine and blackhole leave image null,
        // so after their numbers the next word is taken as a keyword.
        image = &turretSprites[t];
    } else if ((k = enemyIndex(keyword)) >= 0) {
        fields = {real("radius", enRadius[k], RANGE_ENEMY_RADIUS),
                  real("mass", enMass[k], RANGE_MASS),
                  real("maximum speed", enMaxSpeed[k], RANGE_UNUSED_SPEED),
                  real("maximum thrust", enMaxThrust[k], RANGE_THRUST),
                  real("rotation speed", enRotationSpeed[k], RANGE_ROTATION_SPEED),
                  whole("reload time", enReloadTime[k], RANGE_RELOAD_TIME),
                  real("health", enHealth[k], RANGE_HEALTH)};
        image = &enemySprites[k];
    } else if (keyword == "hook") {
        fields = {real("radius", grapRadius, RANGE_HOOK_RADIUS),
                  real("mass", grapMass, RANGE_MASS),
                  real("speed", grapSpeed, RANGE_HOOK_SPEED),
                  real("maximum distance", grapMaxDistance, RANGE_HOOK_DISTANCE),
                  real("number of links", grapNumLinks, RANGE_CHAIN_LINKS),
                  whole("reload time", grapReloadTime, RANGE_RELOAD_TIME)};
        image = &gHook;
    } else if (keyword == "node") {
        fields = {real("radius", nodeRadius, RANGE_NODE_RADIUS),
                  real("mass", nodeMass, RANGE_MASS),
                  real("maximum speed", nodeMaxSpeed, RANGE_UNUSED_SPEED),
                  real("maximum thrust", nodeMaxThrust, RANGE_THRUST),
                  real("rotation speed", nodeRotationSpeed, RANGE_ROTATION_SPEED),
                  whole("reload time", nodeReloadTime, RANGE_UNUSED_TIME)};
        image = &nodeSprite;
    } else if (keyword == "planet") {
        fields = {real("base radius", planetBaseRadius, RANGE_BASE_RADIUS)};
        image = &planetSprite;
    } else if (keyword == "sun") {
        fields = {real("base radius", sunBaseRadius, RANGE_BASE_RADIUS)};
        image = &sunSprite;
    } else if (keyword == "blackhole") {
        fields = {real("base radius", blackholeBaseRadius, RANGE_UNUSED_BASE_RADIUS)};
    } else {
        return false;
    }
    return true;
}

// Reads the values of one section in file order. The first value that cannot
// be read ends the section: the values after it stay as they were, the
// section's image slot is left empty, and the whole reading ends.
class SectionReader {
public:
    // Keeps references to the caller's stream, report, keyword, text and line index, so it must
    // not outlive them; readTuning builds a fresh one for each section.
    SectionReader(std::istream& in, TuningReport& report, const std::string& section,
                  const std::string& text, const LineIndex& lines, int line)
        : in(in), report(report), section(section), text(text), lines(lines), line(line) {}

    bool ok() const { return good; }

    void read(const std::vector<Field>& fields, SDL_Surface** slot) {
        for (const Field& field : fields) {
            if (!value(field)) break;
        }
        // Called even after a failed value: image then reads nothing and empties the slot, so no
        // picture from an earlier section of that name stays behind.
        if (slot) image(*slot);
    }

private:
    std::istream& in;
    TuningReport& report;
    const std::string& section;
    const std::string& text;
    const LineIndex& lines;
    int line;
    bool good = true;

    // The line of the next token after before (the section's line at the end).
    int lineAfter(std::streampos before) const {
        if (before == std::streampos(-1)) return line;
        const size_t at = text.find_first_not_of(" \t\n\r\f\v", static_cast<size_t>(before));
        return at == std::string::npos ? line : lines.lineOf(std::streampos(at));
    }

    void image(SDL_Surface*& slot) {
        std::string path;
        if (good && !(in >> path)) stop("", "image path", line);
        if (!good) {
            replaceImage(slot, nullptr);
            return;
        }
        SDL_Surface* loaded = imageLoader(path.c_str());
        // A failed load is noted and reading goes on, with the slot left null. SDL_GetError is
        // asked at once, before another SDL call can change its text.
        if (!loaded) report.imageFailures.push_back({path, SDL_GetError()});
        replaceImage(slot, loaded);
    }

    bool value(const Field& field) {
        const std::streampos before = in.tellg();
        const int valueLine = lineAfter(before);
        std::string badToken;
        double read = 0;
        bool ok;
        if (field.whole) {
            ok = readNumber(in, *field.whole, badToken);
            read = *field.whole;
            // Extraction takes the digits of "1200.0" and leaves ".0" for
            // the next value; the game then reads something else than the
            // file says, so the file is refused (see tuningProblem).
            const int next = in.peek();
            // Only the first such token is kept, as later misreadings can follow from it. With a
            // ship reload time of "1200.0" the value becomes 1200 and ".0" is next taken as a
            // keyword.
            if (ok && next != EOF && !std::isspace(next) && report.notWholeSection.empty()) {
                report.notWholeSection = section;
                report.notWholeName = field.name;
                report.notWholeLine = valueLine;
                // An int was just read from here, so a token exists and at is a valid offset. If
                // the token runs to the end of the text, find_first_of gives npos, and substr
                // clamps the huge count.
                const size_t at =
                    text.find_first_not_of(" \t\n\r\f\v", static_cast<size_t>(before));
                report.notWholeToken = text.substr(at, text.find_first_of(" \t\n\r\f\v", at) - at);
            }
        } else {
            ok = readNumber(in, *field.real, badToken);
            read = *field.real;
        }
        if (!ok) {
            stop(badToken, field.name, badToken.empty() ? line : valueLine);
            return false;
        }
        // Values are logged without a look at their range. tuningProblem does that later, when it
        // can tell whether a repeated section replaced them.
        report.values.push_back(
            {section, field.name, valueLine, read, field.whole != nullptr, field.range});
        return true;
    }

    // Both a bad value and an absent image path come through here. good stays false for the rest
    // of this reader, and readTuning sees that through ok() and ends its loop.
    void stop(const std::string& badToken, const char* name, int where) {
        good = false;
        report.cutSection = section;
        report.badValue = badToken;
        report.cutValueName = name;
        report.cutLine = where;
    }
};

// Reads the section named by keyword; false when keyword names no section.
bool readSection(const std::string& keyword, SectionReader& r) {
    std::vector<Field> fields;
    SDL_Surface** image;
    if (!sectionFields(keyword, fields, image)) return false;
    r.read(fields, image);
    return true;
}

// Whether the value named name of section is an int.
bool isWholeValue(const std::string& section, const std::string& name) {
    std::vector<Field> fields;
    SDL_Surface** image;
    if (!sectionFields(section, fields, image)) return false;
    for (const Field& field : fields) {
        if (name == field.name) return field.whole != nullptr;
    }
    return false;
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

// A missing section, told from where reading ended early when it did: the
// player will look there.
std::string missingSection(const TuningReport& report, const std::string& path,
                           const std::string& section) {
    const std::string missing = "section \"" + section + "\" is missing";
    // At most one of stopWord and cutSection is set, since each ends the loop in readTuning. With
    // neither, the file was read to its end and there is no line to name.
    if (!report.stopWord.empty()) {
        return fileMessage(path, report.stopLine,
                           "\"" + report.stopWord + "\" is no section name" +
                               keywordHint(report.stopWord, tuningSections()) +
                               "; reading stops there, so " + missing);
    }
    // tuningProblem has already answered for a cut in a required section, so this one is
    // blackhole. Its single value is a float and it has no image path, so "a number" fits.
    if (!report.cutSection.empty()) {
        return fileMessage(path, report.cutLine,
                           report.cutSection + " " + report.cutValueName +
                               ": a number was expected" +
                               (report.badValue.empty() ? " but the file ends"
                                                        : ", not \"" + report.badValue + "\"") +
                               "; reading stops there, so " + missing);
    }
    return fileMessage(path, 0, missing);
}

std::string number(double value) {
    char text[32];
    // Six significant digits: 0.1 stays "0.1", 600000 stays "600000" and 1e6 becomes "1e+06". The
    // longest such text is well under 32 characters.
    snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

TuningImageLoader setTuningImageLoader(TuningImageLoader loader) {
    const TuningImageLoader before = imageLoader;
    imageLoader = loader ? loader : loadWithSdlImage;
    return before;
}

TuningReport readTuning(std::istream& in) {
    clearTuning();
    // Read whole first, so that messages can name lines; the sections are
    // read from the copy exactly as from the file.
    std::istringstream text(readAll(in));
    // str() returns a copy; binding it to a const reference keeps it alive to the end of the
    // function, which each SectionReader needs because it refers to this text.
    const std::string& whole = text.str();
    const LineIndex lines(whole);
    // Fixes "." as the decimal point and reads digits without grouping, whatever the global locale
    // is, so that one file reads alike everywhere.
    text.imbue(std::locale::classic());
    TuningReport report;
    std::string keyword;
    for (;;) {
        int line = 0;
        if (!readWordOnLine(text, whole, lines, keyword, line)) break;
        SectionReader r(text, report, keyword, whole, lines, line);
        if (!readSection(keyword, r)) {
            report.stopWord = keyword;
            report.stopLine = line;
            break;
        }
        if (!r.ok()) break;
        // Added once the numbers and the image path, if the section has one, were taken, so a
        // repeated section stands here twice. A failed image load does not keep it out.
        report.sectionsRead.push_back(keyword);
    }
    return report;
}

const std::vector<std::string>& tuningSections() {
    static const std::vector<std::string> sections = [] {
        std::vector<std::string> list = {"ship",     "mine",    "enemy1t",  "enemy2t1",
                                         "enemy2t2", "enemy3t", "hook",     "node",
                                         "planet",   "sun",     "blackhole"};
        for (int k = 1; k <= NUM_ENEMY_KINDS; k++) list.push_back("enemy" + std::to_string(k));
        return list;
    }();
    return sections;
}

std::string tuningProblem(const TuningReport& report, const std::string& path) {
    // Comes first because the rest of such a token shifts what is read after it. For the ship's
    // "1200.0" reading ends at ".0", and a message about ".0" would hide the cause.
    if (!report.notWholeSection.empty()) {
        return fileMessage(path, report.notWholeLine,
                           report.notWholeSection + " " + report.notWholeName +
                               ": a whole number was expected, not \"" + report.notWholeToken +
                               "\"");
    }
    // False for an empty cutSection and for blackhole. A cut in a second "ship" section is caught
    // here even though the first one satisfies wasRead.
    if (isRequired(report.cutSection)) {
        const std::string expected =
            report.cutValueName == "image path"
                ? "an image path"
                : (isWholeValue(report.cutSection, report.cutValueName) ? "a whole number"
                                                                        : "a number");
        const std::string what =
            report.cutSection + " " + report.cutValueName + ": " + expected + " was expected";
        if (report.badValue.empty()) {
            return fileMessage(
                path, report.cutLine,
                what + " but the file ends (section \"" + report.cutSection + "\" is cut short)");
        }
        return fileMessage(path, report.cutLine, what + ", not \"" + report.badValue + "\"");
    }
    // Goes by the order of REQUIRED_SECTIONS, so of several missing sections the first in that
    // list is named. A file cut short in blackhole gets past this loop if the required sections
    // came earlier.
    for (const char* section : REQUIRED_SECTIONS) {
        if (!wasRead(report, section)) {
            return missingSection(report, path, section);
        }
    }
    if (!report.imageFailures.empty()) {
        const TuningImageFailure& failure = report.imageFailures.front();
        return fileMessage(path, 0, "cannot load image " + failure.path + ": " + failure.error);
    }
    // Only the last reading of a section is in force.
    for (size_t i = 0; i < report.values.size(); i++) {
        const TuningValue& v = report.values[i];
        bool replaced = false;
        // Section and name are compared together, as "mass" occurs in several sections. If a first
        // ship gives mass 0 and a second gives 10, the 0 is skipped and only the 10 is checked.
        for (size_t j = i + 1; j < report.values.size() && !replaced; j++) {
            replaced = report.values[j].section == v.section && report.values[j].name == v.name;
        }
        if (replaced) continue;
        // Written as a negated test so that a NaN, which fails both comparisons, is refused too.
        if (!(v.value >= v.range.low && v.value <= v.range.high)) {
            return fileMessage(path, v.line,
                               v.section + " " + v.name + " " + number(v.value) +
                                   " is outside its range " + number(v.range.low) + " to " +
                                   number(v.range.high));
        }
    }
    return "";
}

void loadTuning() {
    std::ifstream file("data");
    if (!file) {
        printf("Error opening data");
        // stdout is usually buffered and stderr is not: the flush puts the first text ahead of the
        // second, whose leading line end closes it.
        fflush(stdout);
        fprintf(stderr, "\ndata: cannot open the tuning file: %s\n", strerror(errno));
        exit(1);
    }
    const std::string problem = tuningProblem(readTuning(file));
    if (!problem.empty()) {
        printf("%s\n", problem.c_str());
        exit(1);
    }
}
