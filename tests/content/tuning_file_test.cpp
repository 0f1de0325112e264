/*
 * Feeds tuning text to the reader and checks what comes out in three places: the global values and
 * images it sets, the report it returns, and the message that tuningProblem makes from that
 * report. The parse cases read small texts and compare a printed snapshot of the globals, while
 * the problem cases change a few sections of a complete text and compare the message. Both use a
 * fixture that swaps in a fake image loader, so they need no picture files. The later tests work
 * on real files in the working directory, then in a child process, and last with the game program
 * itself. The values are globals shared by the whole process, so a snapshot must be taken after
 * the reading it belongs to and before the next one.
 */
#include "content/tuning_file.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/content_fixtures.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

// A loader that makes a tiny image for every path and remembers the order of
// the loads; paths starting with "missing" cannot be loaded.
std::vector<std::string> loadedPaths;
// Keyed by address and not cleared between tests. If a freed surface's address is handed out
// again, fakeImage overwrites the old name.
std::map<const SDL_Surface*, std::string> imageNames;

// The path is recorded before the outcome is known, so failed loads count in loadedPaths too.
SDL_Surface* fakeImage(const char* path) {
    loadedPaths.push_back(path);
    // With start position 0, rfind can match only at the front: "missing/node.png" fails to load,
    // "img/missing.png" would not.
    if (std::string(path).rfind("missing", 0) == 0) {
        // This text comes back at the end of the message that the MissingImage problem case
        // expects.
        SDL_SetError("no such picture");
        return nullptr;
    }
    SDL_Surface* image = SDL_CreateRGBSurface(0, 1, 1, 32, 0, 0, 0, 0);
    imageNames[image] = path;
    return image;
}

// "-" stands for no image and "?" for a surface that fakeImage did not make.
std::string imageName(const SDL_Surface* image) {
    if (!image) return "-";
    const auto found = imageNames.find(image);
    return found == imageNames.end() ? "?" : found->second;
}

// Every tuning global, one line per section or slot that holds anything but
// zeros: "label values... [image]".
std::string snapshot() {
    // The order of the add calls below fixes the order of the lines, whatever the order in the
    // text. In TenthKindIsNotFirst enemy10 is read first, yet en[0] is printed before en[9].
    std::vector<std::string> lines;
    auto add = [&lines](const std::string& label, const std::vector<double>& values, bool hasImage,
                        const SDL_Surface* image) {
        // An image alone is enough to show a section, even when its numbers are zero. Sections
        // left at zero are dropped, so a case lists only what its text set.
        bool any = image != nullptr;
        for (double value : values) any = any || value != 0;
        if (!any) return;
        std::ostringstream line;
        line << label;
        // The stream prints six significant digits, which hides the rounding of float values:
        // 0.012f widened to double still prints as 0.012.
        for (double value : values) line << ' ' << value;
        // A section that can have an image shows "-" when it has none, so "sun 100" cut off before
        // its path gives "sun 100 -".
        if (hasImage) line << ' ' << imageName(image);
        lines.push_back(line.str());
    };
    // The reload time needs the cast because a braced list of doubles does not accept an integer
    // variable without one.
    add("ship",
        {shipRadius, shipMass, shipMaxSpeed, shipMaxThrust, shipRotationSpeed,
         static_cast<double>(shipReloadTime)},
        false, nullptr);
    add("mine", {mineRadius, mineMass, mineHealth}, false, nullptr);
    for (int t = 0; t < NUM_TURRET_SLOTS; t++) {
        add("turret[" + std::to_string(t) + "]", {turretX[t], turretY[t]}, true, turretSprites[t]);
    }
    // The index is one less than the number in the section name, so enemy12 shows up as en[11].
    for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
        add("en[" + std::to_string(k) + "]",
            {enRadius[k], enMass[k], enMaxSpeed[k], enMaxThrust[k], enRotationSpeed[k],
             static_cast<double>(enReloadTime[k]), enHealth[k]},
            true, enemySprites[k]);
    }
    add("hook",
        {grapRadius, grapMass, grapSpeed, grapMaxDistance, grapNumLinks,
         static_cast<double>(grapReloadTime)},
        true, gHook);
    add("node",
        {nodeRadius, nodeMass, nodeMaxSpeed, nodeMaxThrust, nodeRotationSpeed,
         static_cast<double>(nodeReloadTime)},
        true, nodeSprite);
    add("planet", {planetBaseRadius}, true, planetSprite);
    add("sun", {sunBaseRadius}, true, sunSprite);
    add("blackhole", {blackholeBaseRadius}, false, nullptr);
    std::string text;
    // Line ends go only between lines. With nothing set the result is an empty string, which is
    // what EmptyFile expects.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

TuningReport readText(const std::string& text) {
    std::istringstream in(text);
    return readTuning(in);
}

// The loader is a global setting too. Passing null in TearDown gives up the fake one, and the
// TuningFileTest tests depend on that to load real pictures.
class TuningReaderTest : public testing::Test {
protected:
    void SetUp() override {
        loadedPaths.clear();
        setTuningImageLoader(fakeImage);
    }
    void TearDown() override { setTuningImageLoader(nullptr); }
};

// The fields with defaults come last so that a case can stop early. A case that needs a later one
// fills the gap with {} or "", as BadReloadTime does to reach cutSection.
struct ParseCase {
    const char* name;
    std::string text;
    std::string snapshot;  // the globals after reading
    std::vector<std::string> loaded = {};
    // The word that ended reading where a section name was due; empty if there was none.
    std::string stopWord = "";
    std::string cutSection = "";
    // Goes with cutSection. If that is set and this is empty, the text ended inside the section
    // instead of holding a wrong word.
    std::string badValue = "";
};

// The test library finds this overload by argument type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time beside the fixture.
class TuningParseTest : public TuningReaderTest, public testing::WithParamInterface<ParseCase> {};

TEST_P(TuningParseTest, ReadsSectionsInOrder) {
    const ParseCase& c = GetParam();
    // Reading comes first because snapshot() and loadedPaths show its side effects, not anything
    // held in the report.
    const TuningReport report = readText(c.text);
    EXPECT_EQ(c.snapshot, snapshot());
    EXPECT_EQ(c.loaded, loadedPaths);
    EXPECT_EQ(c.stopWord, report.stopWord);
    EXPECT_EQ(c.cutSection, report.cutSection);
    EXPECT_EQ(c.badValue, report.badValue);
}

// Values are stored one by one, so a section that breaks off is half changed. In
// BadNumberKeepsEarlierValuesAndEmptiesImage the second hook stores 7, fails at "x", keeps 2 to 6
// from the first hook and loses its image. In BadNumberEndsReading the ship keeps 1 and 2, the
// rest stay 0, and the planet is not reached. ReloadTimeTakesDigitsOnly reads 6 from "6.5"; the
// section is then complete, and ".5" becomes the next word, which is no section name.
const ParseCase PARSE_CASES[] = {
    {"TrailingLineEnd", "ship 1 2 3 4 5 6\nmine 7 8 9\n", "ship 1 2 3 4 5 6\nmine 7 8 9"},
    {"NoTrailingLineEnd", "ship 1 2 3 4 5 6\nmine 7 8 9", "ship 1 2 3 4 5 6\nmine 7 8 9"},
    {"ImagePathEndsTheFile", "planet 100 planet.png", "planet 100 planet.png", {"planet.png"}},
    {"OnlyShip", "ship 20 10 0.6 0.012 0.005 500\n", "ship 20 10 0.6 0.012 0.005 500"},
    {"TwelfthKindAtIndexEleven",
     "enemy12 40 60 0.4 0.02 0.03 3000 1500 e12.png\n",
     "en[11] 40 60 0.4 0.02 0.03 3000 1500 e12.png",
     {"e12.png"}},
    {"TenthKindIsNotFirst",
     "enemy10 1 2 3 4 5 6 7 e10.png\nenemy1 8 9 10 11 12 13 14 e1.png\n",
     "en[0] 8 9 10 11 12 13 14 e1.png\nen[9] 1 2 3 4 5 6 7 e10.png",
     {"e10.png", "e1.png"}},
    {"TurretSlots",
     "enemy2t2 3 4 t.png\nenemy3t 5 6 u.png\nenemy1t 7 8 v.png\n",
     "turret[0] 7 8 v.png\nturret[2] 3 4 t.png\nturret[3] 5 6 u.png",
     {"t.png", "u.png", "v.png"}},
    {"ThirteenthKindEndsReading",
     "ship 1 2 3 4 5 6\nenemy13 1 2 3 4 5 6 7 e13.png\nmine 1 2 3\n",
     "ship 1 2 3 4 5 6",
     {},
     "enemy13"},
    {"CapitalsEndReading",
     "mine 1 2 3\nSHIP 1 2 3 4 5 6\nplanet 5 p.png\n",
     "mine 1 2 3",
     {},
     "SHIP"},
    {"SecondHookWins",
     "hook 1 2 3 4 5 6 first.png\nhook 7 8 9 10 11 12 second.png\n",
     "hook 7 8 9 10 11 12 second.png",
     {"first.png", "second.png"}},
    {"NumbersAcrossLines", "ship 1\n2\n\n 3\t4\n5 6 mine\n7 8\n9", "ship 1 2 3 4 5 6\nmine 7 8 9"},
    {"NumbersShareLineWithKeyword",
     "node 1 2 3 4 5 6 n.png sun 7 s.png blackhole 8 enemy1t 9 10 t.png",
     "turret[0] 9 10 t.png\nnode 1 2 3 4 5 6 n.png\nsun 7 s.png\nblackhole 8",
     {"n.png", "s.png", "t.png"}},
    {"NumberForms", "mine -3 2e-3 .5", "mine -3 0.002 0.5"},
    {"BadNumberEndsReading",
     "mine 1 2 3\nship 1 2 oops 4 5 6\nplanet 100 p.png\n",
     "ship 1 2 0 0 0 0\nmine 1 2 3",
     {},
     "",
     "ship",
     "oops"},
    {"BadNumberKeepsEarlierValuesAndEmptiesImage",
     "hook 1 2 3 4 5 6 a.png\nhook 7 x 9 10 11 12 b.png\n",
     "hook 7 2 3 4 5 6 -",
     {"a.png"},
     "",
     "hook",
     "x"},
    {"BadReloadTime",
     "ship 1 2 3 4 5 fast\nmine 1 2 3\n",
     "ship 1 2 3 4 5 0",
     {},
     "",
     "ship",
     "fast"},
    {"ReloadTimeTakesDigitsOnly", "ship 1 2 3 4 5 6.5\nmine 1 2 3\n", "ship 1 2 3 4 5 6", {}, ".5"},
    {"FileEndsInsideSection", "sun 100", "sun 100 -", {}, "", "sun", ""},
    {"EmptyFile", "", ""},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TuningParseTest, testing::ValuesIn(PARSE_CASES),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                             return std::string(info.param.name);
                         });

// The checks made before the game starts, on a complete file with one section
// replaced (or dropped, with empty values).
struct ProblemCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> replaced;
    // Just one message is expected, even if several things are wrong. When reading stops after
    // enemy5, only enemy6 is named, though the sections after it are missing too. Empty means the
    // file is accepted.
    std::string problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class TuningProblemTest : public TuningReaderTest,
                          public testing::WithParamInterface<ProblemCase> {};

TEST_P(TuningProblemTest, NamesTheProblem) {
    const ProblemCase& c = GetParam();
    // Every image in the complete text is "img.png", which the fake loader accepts, so an image
    // problem arises only where a case asks for one.
    const std::string text = tuningText(completeTuningSections("img.png"), c.replaced);
    EXPECT_EQ(c.problem, tuningProblem(readText(text)));
}

// Lines of the complete file: 1 ship, 2 mine, 3..6 turrets, 7..18 enemy1 to
// enemy12, 19 hook, 20 node, 21 planet, 22 sun, 23 blackhole.
const ProblemCase PROBLEM_CASES[] = {
    {"CompleteFile", {}, ""},
    {"BlackHoleIsNotRequired", {{"blackhole", ""}}, ""},
    {"MissingNode", {{"node", ""}}, "data: section \"node\" is missing"},
    {"MissingTurretSlot", {{"enemy2t2", ""}}, "data: section \"enemy2t2\" is missing"},
    {"MissingTwelfthKind", {{"enemy12", ""}}, "data: section \"enemy12\" is missing"},
    {"ReadingStoppedByUnknownWord",
     {{"enemy5", "20 10 0.4 0.01 0.03 800 200 img.png\nNode 8 100 0 0 0 0 img.png"}},
     "data:12: \"Node\" is no section name (did you mean \"node\"?); reading stops there, so "
     "section \"enemy6\" is missing"},
    {"UnknownWordFarFromAnyName",
     {{"enemy5", "20 10 0.4 0.01 0.03 800 200 img.png\nzzzz 1"}},
     "data:12: \"zzzz\" is no section name; reading stops there, so section \"enemy6\" is "
     "missing"},
    {"ReadingStoppedInOptionalSection",
     {{"mine", "32 5 50\nblackhole fifty"}},
     "data:3: blackhole base radius: a number was expected, not \"fifty\"; reading stops there, "
     "so section \"enemy1t\" is missing"},
    {"BadNumberInRequiredSection",
     {{"hook", "6 2 quick 350 8 400 img.png"}},
     "data:19: hook speed: a number was expected, not \"quick\""},
    {"BadNumberOnTheNextLine",
     {{"hook", "6 2\n1.5 350 eight 400 img.png"}},
     "data:20: hook number of links: a number was expected, not \"eight\""},
    {"FractionalReloadTime",
     {{"enemy1", "16 24 0.3 0.024 0.03 1200.0 340 img.png"}},
     "data:7: enemy1 reload time: a whole number was expected, not \"1200.0\""},
    {"WordForReloadTime",
     {{"ship", "20 10 0.6 0.012 0.005 soon"}},
     "data:1: ship reload time: a whole number was expected, not \"soon\""},
    {"MissingImage",
     {{"node", "8 100 0 0 0 0 missing/node.png"}},
     "data: cannot load image missing/node.png: no such picture"},
    {"ZeroEnemyMass",
     {{"enemy3", "20 0 0.4 0.01 0.03 800 200 img.png"}},
     "data:9: enemy3 mass 0 is outside its range 0.1 to 1e+06"},
    {"NegativeEnemyMass",
     {{"enemy11", "20 -4 0.4 0.01 0.03 800 200 img.png"}},
     "data:17: enemy11 mass -4 is outside its range 0.1 to 1e+06"},
    {"ZeroShipMass",
     {{"ship", "20 0 0.6 0.012 0.005 500"}},
     "data:1: ship mass 0 is outside its range 0.1 to 1e+06"},
    {"ZeroHookMass",
     {{"hook", "6 0 1.5 350 8 400 img.png"}},
     "data:19: hook mass 0 is outside its range 0.1 to 1e+06"},
    {"ZeroChainLinks",
     {{"hook", "6 2 1.5 350 0 400 img.png"}},
     "data:19: hook number of links 0 is outside its range 1 to 100"},
    {"HundredMillionChainLinks",
     {{"hook", "8 2 2 340 100000000 300 img.png"}},
     "data:19: hook number of links 1e+08 is outside its range 1 to 100"},
    {"ChainLinksAtTheirLimits",
     {{"hook", "6 2 1.5 350 100 400 img.png\nhook 6 2 1.5 350 1 400 img.png"}},
     ""},
    {"ChainLinksJustOver",
     {{"hook", "6 2 1.5 350 100.5 400 img.png"}},
     "data:19: hook number of links 100.5 is outside its range 1 to 100"},
    {"ReloadEveryMillisecond",
     {{"enemy4", "20 10 0.4 0.01 0.03 0 200 img.png"}},
     "data:10: enemy4 reload time 0 is outside its range 100 to 600000"},
    {"ShipTooFast",
     {{"ship", "20 10 6 0.012 0.005 500"}},
     "data:1: ship maximum speed 6 is outside its range 0.01 to 5"},
    {"ZeroMineMass",
     {{"mine", "32 0 50"}},
     "data:2: mine mass 0 is outside its range 0.1 to 1e+06"},
    {"TinyMineRadius",
     {{"mine", "1 5 50"}},
     "data:2: mine radius 1 is outside its range 5 to 1000"},
    {"NegativePlanetBaseRadius",
     {{"planet", "-100 img.png"}},
     "data:21: planet base radius -100 is outside its range 10 to 10000"},
    {"ZeroSunBaseRadius",
     {{"sun", "0 img.png"}},
     "data:22: sun base radius 0 is outside its range 10 to 10000"},
    {"HugeTurretPivot",
     {{"enemy3t", "22 5000 img.png"}},
     "data:6: enemy3t turret y 5000 is outside its range -500 to 500"},
    // Only the last reading of a section is in force.
    {"LaterSectionReplacesABadValue",
     {{"hook", "6 2 1.5 350 0 400 img.png\nhook 6 2 1.5 350 8 400 img.png"}},
     ""},
    {"LaterSectionWithABadValue",
     {{"hook", "6 2 1.5 350 8 400 img.png\nhook 6 2 1.5 350 0 400 img.png"}},
     "data:20: hook number of links 0 is outside its range 1 to 100"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TuningProblemTest, testing::ValuesIn(PROBLEM_CASES),
                         [](const testing::TestParamInfo<ProblemCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TuningReaderTest, CutSectionAtTheEndIsNamed) {
    const std::string text = tuningText(completeTuningSections("img.png")) + "sun 100";
    EXPECT_EQ(
        "data:24: sun image path: an image path was expected but the file ends (section \"sun\" "
        "is cut short)",
        tuningProblem(readText(text)));
}

TEST_F(TuningReaderTest, ReadingAgainStartsFromZero) {
    readText("ship 1 2 3 4 5 6\nhook 1 2 3 4 5 6 a.png\n");
    readText("mine 1 2 3\n");
    // The second text names neither ship nor hook, so this holds only if reading first zeroes the
    // values and empties the hook's image.
    EXPECT_EQ("mine 1 2 3", snapshot());
}

// Real files, read by IMG_Load relative to the working directory.
TEST(TuningFileTest, ImagesAreLoadedFromTheWorkingDirectoryUnconverted) {
    TempDir dir;
    writeImage(dir.path() + "/planet.bmp", 7, 5);
    // The working directory belongs to the whole process and is not set back, so the tests of this
    // group each choose their own before reading.
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    std::istringstream in("planet 100 planet.bmp\nsun 50 nowhere.png\n");
    const TuningReport report = readTuning(in);
    // Stops the test on null, since the next lines look inside the surface.
    ASSERT_NE(nullptr, planetSprite);
    EXPECT_EQ(7, planetSprite->w);
    EXPECT_EQ(5, planetSprite->h);
    EXPECT_EQ(24, planetSprite->format->BitsPerPixel);  // as stored in the file
    EXPECT_EQ(nullptr, sunSprite);
    ASSERT_EQ(1u, report.imageFailures.size());
    EXPECT_EQ("nowhere.png", report.imageFailures[0].path);
    // The wording comes from the image library, so only its presence is checked.
    EXPECT_FALSE(report.imageFailures[0].error.empty());
}

TEST(TuningFileTest, ShippedTuningFileIsAccepted) {
    // Must come before the file is opened: both "data" and the image paths inside it are relative.
    ASSERT_EQ(0, chdir(GAME_DATA_DIR));
    std::ifstream file("data");
    ASSERT_TRUE(file.good());
    EXPECT_EQ("", tuningProblem(readTuning(file)));
}

TEST(TuningFileTest, CompleteFileStartsTheGameValues) {
    TempDir dir;
    writeImage(dir.path() + "/img.bmp", 4, 4);
    dir.write("data", tuningText(completeTuningSections("img.bmp")));
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    // Takes no stream: it finds "data" in the working directory, so the file must be written and
    // the directory changed first.
    loadTuning();
    EXPECT_EQ(10.0f, shipMass);
    // Index 2 is enemy3 and index 11 is enemy12. Comparing floats exactly works because these
    // whole numbers have exact float values.
    EXPECT_EQ(8.0f, enMass[2]);
    EXPECT_EQ(1200.0f, enHealth[11]);
    EXPECT_EQ(8.0f, grapNumLinks);
    EXPECT_NE(nullptr, gHook);
    EXPECT_NE(nullptr, enemySprites[11]);
}

TEST(TuningFileTest, MissingImageEndsStartUp) {
    TempDir dir;
    writeImage(dir.path() + "/img.bmp", 4, 4);
    dir.write("data", tuningText(completeTuningSections("img.bmp"),
                                 {{"node", "8 100 0 0 0 0 sprites/none.png"}}));
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    const std::string out = testOutputPath();
    // The block runs in a child process, so redirecting stdout and exiting do not touch the test
    // program. exit(0) is reached only if loadTuning returns, and then the expected status 1 is
    // not met.
    EXPECT_EXIT(
        {
            redirectStdout(out);
            loadTuning();
            exit(0);
        },
        testing::ExitedWithCode(1), "");
    const std::string output = readFile(out);
    // Position 0 means the output begins with this text. What follows the colon is left open
    // because the image library words it.
    EXPECT_EQ(0u, output.find("data: cannot load image sprites/none.png: ")) << output;
    // One line end in total, and that at the very end, means the output is exactly one line.
    EXPECT_EQ(1, std::count(output.begin(), output.end(), '\n'));
    EXPECT_EQ('\n', output.back());
}

// The real game, started in a copy of the game data.
const std::string GAME = GAME_BINARY;

struct RefusalCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> replaced;
    // The whole output of the game, final line end included, so an extra line would fail the case.
    std::string output;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class TuningRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(TuningRefusalTest, GameRefusesToStart) {
    TempDir dir;
    dir.copyGameData();
    writeImage(dir.path() + "/fixture.bmp", 8, 8);
    // Written after copyGameData so that this text, not the game's own "data", is the one in place
    // when the game starts.
    dir.write("data", tuningText(completeTuningSections("fixture.bmp"), GetParam().replaced));
    const ProgramRun run = runProgram(GAME, dir.path());
    EXPECT_EQ(GetParam().output, run.output);
    EXPECT_EQ(1, run.status);
}

// A missing section has no line to point at, so its message starts with "data:" alone, while the
// other two give the line of the section in the complete text.
const RefusalCase REFUSAL_CASES[] = {
    {"ZeroEnemyMass",
     {{"enemy3", "20 0 0.4 0.01 0.03 800 200 fixture.bmp"}},
     "data:9: enemy3 mass 0 is outside its range 0.1 to 1e+06\n"},
    {"HundredMillionChainLinks",
     {{"hook", "8 2 2 340 100000000 300 fixture.bmp"}},
     "data:19: hook number of links 1e+08 is outside its range 1 to 100\n"},
    {"MissingSection", {{"planet", ""}}, "data: section \"planet\" is missing\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TuningRefusalTest, testing::ValuesIn(REFUSAL_CASES),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
