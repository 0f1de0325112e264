// The map checker, run as a program the way a map maker runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/content_fixtures.h"
#include "support/headless_game.h"

namespace {

// Starts the checker as a program in a temporary data folder and judges it by exit status and
// printed text. The fixture first fills the folder with tuning and images, then a test adds maps
// or lists and names them relative to that folder. Status 0 means no problem was found, 1 that at
// least one was, and 2 that the checker could not do its work at all. The last test uses the
// game's own data folder instead.
const std::string CHECKER = TOOLS_DIR "/tethership-mapcheck";

// A data folder of its own: a complete tuning file (enemy kind N has radius
// 15 + N, the ship radius 20) and the images it names.
class MapCheckTest : public testing::Test {
protected:
    TempDir dir;

    // The tuning file has to exist before a run, since without it the checker ends with status 2
    // whatever the map holds. GoogleTest calls this anew for each test, so a test may overwrite or
    // remove these files without touching the next one.
    void SetUp() override {
        writeImage(dir.path() + "/img.bmp", 16, 16);
        writeImage(dir.path() + "/effects/mine.png", 16, 16);
        dir.write("data", tuningText(completeTuningSections("img.bmp")));
    }

    // The arguments join the command line unquoted, so spaces separate files: "clean missing
    // dirty" names three.
    ProgramRun check(const std::string& arguments) {
        return runProgram(CHECKER + " " + arguments, dir.path());
    }
};

struct CheckCase {
    const char* name;
    std::string map;
    int status;
    std::vector<std::string> lines;  // lines the output must hold, after "level"
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class MapCheckCaseTest : public MapCheckTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(MapCheckCaseTest, ListsWhatItFound) {
    const CheckCase& c = GetParam();
    dir.write("level", c.map);
    const ProgramRun run = check("level");
    EXPECT_EQ(c.status, run.status) << run.output;
    // Each expected line is searched for together with its newline, so a text that goes on longer
    // does not match. Other output is allowed, which lets rows without a world entry ignore the
    // note about it.
    for (const std::string& line : c.lines) {
        EXPECT_NE(std::string::npos, run.output.find("level" + line + "\n"))
            << "missing: " << line << "\nin:\n"
            << run.output;
    }
}

// Keep this above CHECK_CASES: both are initialised at run time in order of definition, and the
// rows there append this string.
const std::string OVERLAP_EFFECT =
    ": bodies that overlap at the start are pushed apart in the first steps and can fly across "
    "the map";

// Bodies overlap when their distance is less than the sum of their radii. In TouchingIsNoOverlap
// the planets are 150 apart with radii 100 and 50, so they pass; in EnemyOnMine the distance is 20
// against 18 + 15 = 33. Distances wrap round the world: the mines at x 5 and 995 in a world 1000
// wide are 10 apart, less than 30. In BadValue the second enemy is not counted, because reading
// stops at the bad number.
const CheckCase CHECK_CASES[] = {
    {"CleanMap",
     "world 2000 2000\nspawn 1000 1000 0 0\nplanet 1400 1000 1e12 80\nenemy1 400 400 0 0 0\n"
     "mine 1600 300\n",
     0,
     {": 1 enemy, clean"}},
    {"TouchingIsNoOverlap",
     "spawn 1000 1000 0 0\nplanet 500 500 1 100\nplanet 650 500 1 50\nenemy4 100 100 0 0 0\n"
     "enemy4 100 1900 0 0 0\n",
     0,
     {": 2 enemies, clean"}},
    {"SkippedWords",
     "spawn 1000 1000 0 0\n# far away\nenemy1 400 400 0 0 0\n",
     1,
     {":2: \"#\" is no entry name: it and the 2 words after it are skipped",
      ": 1 enemy, 1 problem"}},
    {"MisspeltEntry",
     "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\nPlanet 400 1400 1e11 80\n",
     1,
     {":3: \"Planet\" is no entry name: it and the 4 words after it are skipped (did you mean "
      "\"planet\"?)",
      ": 1 enemy, 1 problem"}},
    {"BadValue",
     "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\nplanet 1 x 3 4\nenemy2 1 1 0 0 0\n",
     1,
     {":3: planet y: a number was expected, not \"x\"; the rest of the map is not read",
      ": 1 enemy, 1 problem"}},
    {"MissingSpawn", "enemy1 400 400 0 0 0\n", 1, {": no \"spawn\" entry"}},
    {"OverlappingPlanets",
     "spawn 1000 1000 0 0\nplanet 500 500 1 100\nplanet 600 500 1 50\nenemy1 1500 1500 0 0 0\n",
     1,
     {":2: planet at (500, 500) radius 100 overlaps planet at (600, 500) radius 50 (line 3)" +
      OVERLAP_EFFECT}},
    {"EnemyOnMine",
     "spawn 1000 1000 0 0\nenemy3 100 100 0 0 0\nmine 120 100\n",
     1,
     {":2: enemy3 at (100, 100) radius 18 overlaps mine at (120, 100) radius 15 (line 3)" +
      OVERLAP_EFFECT}},
    {"SamePoint",
     "spawn 1000 1000 0 0\nenemy1 1500 1500 0 0 0\nmine 300 300\nmine 300 300\n",
     1,
     {":3: mine at (300, 300) radius 15 and mine at (300, 300) radius 15 (line 4) stand at the "
      "same point"}},
    {"OverlapAcrossTheSeam",
     "world 1000 1000\nspawn 500 500 0 0\nenemy1 500 200 0 0 0\nmine 5 800\nmine 995 800\n",
     1,
     {":4: mine at (5, 800) radius 15 overlaps mine at (995, 800) radius 15 (line 5)" +
      OVERLAP_EFFECT}},
    {"SpawnInSun",
     "spawn 1030 1000 0 0\nsun 1000 1000 1e12 60\nenemy1 400 400 0 0 0\n",
     1,
     {": the ship at its spawn (1030, 1000), radius 20, touches sun at (1000, 1000) radius 60 "
      "(line 2)"}},
    {"SpawnAtBlackHole",
     "spawn 1000 1000 0 0\nblackhole 1000 1050 5e12 40\nenemy1 400 400 0 0 0\n",
     1,
     {": the ship at its spawn (1000, 1000), radius 20, touches blackhole at (1000, 1050) radius "
      "40 (line 2)"}},
    {"NoEnemies",
     "spawn 1000 1000 0 0\nplanet 400 400 1e12 80\n",
     1,
     {": no enemies: the level is won at once", ": 0 enemies, 1 problem"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapCheckCaseTest, testing::ValuesIn(CHECK_CASES),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

// A file that cannot be opened must not stop the run: the files after it are still checked, in
// argument order, and one bad file is enough for status 1. The missing world entry is a note and
// not a problem, so "clean" stays clean and "dirty" counts only its lack of enemies.
TEST_F(MapCheckTest, EveryFileIsCheckedOnItsOwn) {
    dir.write("clean", "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\n");
    dir.write("dirty", "spawn 1000 1000 0 0\nmine 300 300\n");
    const ProgramRun run = check("clean missing dirty");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "clean: note: no \"world\" entry, so the world keeps the size of the map played before "
        "it (2000 x 2000 at the start of a run)\n"
        "clean: 1 enemy, clean\n"
        "missing: cannot open the file: No such file or directory\n"
        "dirty: no enemies: the level is won at once\n"
        "dirty: note: no \"world\" entry, so the world keeps the size of the map played before "
        "it (2000 x 2000 at the start of a run)\n"
        "dirty: 0 enemies, 1 problem\n",
        run.output);
}

TEST_F(MapCheckTest, CannotRunWithoutFilesOrTuning) {
    const ProgramRun usage = check("");
    EXPECT_EQ(2, usage.status);
    // Position 0 means that the usage text is the very start of the output.
    EXPECT_EQ(0u, usage.output.find("usage: tethership-mapcheck FILE...\n"));

    dir.write("level", "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\n");
    // An empty value makes tuningText leave the section out. The output then holds the tuning
    // fault alone, with no line for the map, so a broken tuning ends the run before maps are
    // reported.
    dir.write("data", tuningText(completeTuningSections("img.bmp"), {{"sun", ""}}));
    const ProgramRun broken = check("level");
    EXPECT_EQ(2, broken.status);
    EXPECT_EQ("data: section \"sun\" is missing\n", broken.output);

    dir.remove("data");
    EXPECT_EQ(2, check("level").status);
}

// It has a world entry on purpose: without one the checker prints an extra note, and the tests
// that compare the whole output would fail.
const char CLEAN_MAP[] = "world 2000 2000\nspawn 1000 1000 0 0\nenemy1 400 400 0 0 0\n";

// A hundred planets stacked 3 px apart overlap pair by pair: twenty pairs
// are named, then how many more there are.
TEST_F(MapCheckTest, StackedBodiesAreNamedUpToTwentyPairs) {
    std::string map = "world 4000 4000\nspawn 1000 1000 0 0\nenemy1 3000 3000 0 0 0\n";
    for (int i = 0; i < 100; i++)
        map += "planet " + std::to_string(1550 + 3 * i) + " 1000 1e11 60\n";
    dir.write("level", map);
    const ProgramRun run = check("level");
    EXPECT_EQ(1, run.status);
    // Two planets overlap when their centres are closer than 120 px.
    int pairs = 0;
    // Counts the pairs independently of the checker. Planets up to 39 places apart overlap (3 * 39
    // = 117), while 40 places give exactly 120 and only touch. That makes 3120 pairs, so 3100
    // remain after the twenty named.
    for (int i = 0; i < 100; i++) {
        for (int j = i + 1; j < 100; j++) pairs += 3 * (j - i) < 120;
    }
    EXPECT_NE(std::string::npos,
              run.output.find("level:4: planet at (1550, 1000) radius 60 overlaps planet at (1553, "
                              "1000) radius 60 (line 5)" +
                              OVERLAP_EFFECT + "\n"));
    // The remaining pairs count as one problem together, hence 20 + 1 = 21.
    EXPECT_NE(std::string::npos,
              run.output.find("level: " + std::to_string(pairs - 20) +
                              " more pairs of bodies overlap\nlevel: 1 enemy, 21 problems\n"))
        << run.output;
}

// The three problems are the count, the music number and the map that cannot be found. "maps/boss"
// is named by both records but reported once, and "maps/ember" serves only as a suggestion, since
// no record names it.
TEST_F(MapCheckTest, MapListCountMusicAndEveryMapItNames) {
    dir.write("maps/first", CLEAN_MAP);
    dir.write("maps/boss", CLEAN_MAP);
    dir.write("maps/ember", CLEAN_MAP);
    dir.write("maps/maplist", "3\nfirst boss 2\nembr boss 12\n");
    // XDG_DATA_HOME decides where the player's own maps are looked for. Setting it keeps that
    // search inside the temporary folder and makes the path in the expected message predictable.
    const ProgramRun run =
        runProgram(CHECKER + " maps/maplist", dir.path(), "XDG_DATA_HOME=" + dir.path() + "/own");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "maps/maplist:1: the list says 3 maps but holds 2 records; the game offers those\n"
        "maps/maplist:3: map \"embr\": boss music 12 is outside 1 to 9, so its boss level "
        "plays a random ordinary track\n"
        "maps/maplist:3: map \"embr\" cannot be found: there is no maps/embr (nor one in " +
            dir.path() +
            "/own/tethership/maps) (did you mean \"ember\"?)\n"
            "maps/first: 1 enemy, clean\n"
            "maps/boss: 1 enemy, clean\n"
            "maps/maplist: map list of 2 maps, 3 problems\n",
        run.output);
}

// A problem inside a named map also counts against the list, as one problem for that map, even
// though the count, the music and the names in the list are all in order.
TEST_F(MapCheckTest, MapListIsNotCleanWhenAMapItNamesIsNot) {
    dir.write("maps/first", CLEAN_MAP);
    dir.write("maps/boss", "world 2000 2000\nspawn 1000 1000 0 0\n");
    dir.write("maps/maplist", "1\nfirst boss 2\n");
    const ProgramRun run = check("maps/maplist");
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos,
              run.output.find("maps/boss: no enemies: the level is won at once\n"));
    EXPECT_NE(std::string::npos, run.output.find("maps/maplist: 1 map it names is not clean\n"
                                                 "maps/maplist: map list of 1 map, 1 problem\n"));
}

// The shipped "mine-own" has no enemies, so picking it by mistake would give a problem and status
// 1. "boss" exists only among the shipped maps and shows that the search falls back to them. The
// output tells the two apart: a full path for the player's map, a relative one for the shipped
// map.
TEST_F(MapCheckTest, PlayersOwnMapsAreFoundFirst) {
    const std::string own = dir.path() + "/own/tethership/maps";
    dir.write("own/tethership/maps/mine-own", CLEAN_MAP);
    dir.write("own/tethership/maps/maplist", "1\nmine-own boss 3\n");
    dir.write("maps/boss", CLEAN_MAP);
    // A shipped map of the same name is hidden by the player's.
    dir.write("maps/mine-own", "spawn 1000 1000 0 0\n");
    const ProgramRun run = runProgram(CHECKER + " " + own + "/maplist", dir.path(),
                                      "XDG_DATA_HOME=" + dir.path() + "/own");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(own + "/mine-own: 1 enemy, clean\nmaps/boss: 1 enemy, clean\n" + own +
                  "/maplist: map list of 1 map, clean\n",
              run.output);
}

// What kind a file is, told by its name or its content, and files that are
// none.
struct KindCase {
    const char* name;
    std::string file;
    std::string text;  // "" makes a folder
    int status;
    std::string output;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class MapCheckKindTest : public MapCheckTest, public testing::WithParamInterface<KindCase> {};

// The file under test comes first and a clean map second, so the status is decided by the first
// alone. The whole output is compared, and the last line proves that the run went on after a
// folder, an empty file or a faulty tuning file.
TEST_P(MapCheckKindTest, TellsTheKind) {
    const KindCase& c = GetParam();
    dir.write("maps/first", CLEAN_MAP);
    dir.write("maps/boss", CLEAN_MAP);
    if (c.text.empty()) {
        ASSERT_EQ(0, system(("mkdir -p '" + dir.path() + "/" + c.file + "'").c_str()));
    } else {
        dir.write(c.file, c.text);
    }
    // A map after the file is still read with the folder's own tuning.
    dir.write("after", CLEAN_MAP);
    const ProgramRun run = check(c.file + " after");
    EXPECT_EQ(c.status, run.status);
    EXPECT_EQ(c.output + "after: 1 enemy, clean\n", run.output);
}

// Gives a complete tuning file in which one section has the given values, so that a fault found
// can come only from that section.
std::string tuningWith(const std::string& section, const std::string& values) {
    return tuningText(completeTuningSections("img.bmp"), {{section, values}});
}

// In TuningByContent the fifth hook value, 100000000, breaks the range 1 to 100. 1200.0 is refused
// as a reload time although it equals a whole number, because of the way it is written. The text
// of EmptyFile is blanks and newlines, not "", which would make a folder.
const KindCase KIND_CASES[] = {
    {"ListByName", "maplist", "1 first boss 1", 0,
     "maps/first: 1 enemy, clean\nmaps/boss: 1 enemy, clean\nmaplist: map list of 1 map, clean\n"},
    {"ListByContent", "mylist", "1\nfirst boss 9\n", 0,
     "maps/first: 1 enemy, clean\nmaps/boss: 1 enemy, clean\nmylist: map list of 1 map, clean\n"},
    {"TuningByContent", "mytuning", tuningWith("hook", "8 2 2 340 100000000 300 img.bmp"), 1,
     "mytuning:19: hook number of links 1e+08 is outside its range 1 to 100\n"
     "mytuning: tuning file, 1 problem\n"},
    {"CleanTuning", "other/data", tuningWith("ship", "20 10 0.6 0.012 0.005 500"), 0,
     "other/data: tuning file, clean\n"},
    {"TuningWithAFractionalReload", "other/data",
     tuningWith("enemy1", "16 24 0.3 0.024 0.03 1200.0 340 img.bmp"), 1,
     "other/data:7: enemy1 reload time: a whole number was expected, not \"1200.0\"\n"
     "other/data: tuning file, 1 problem\n"},
    {"Folder", "somewhere", "", 1,
     "somewhere: is a folder: give a map file, a map list (maps/maplist) or a tuning file "
     "(data)\n"},
    {"EmptyFile", "level", " \n\n", 1,
     "level: the file is empty: a map needs entries, a map list a count and records, a tuning "
     "file its sections\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapCheckKindTest, testing::ValuesIn(KIND_CASES),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

// Reads the list with plain stream input instead of the checker, and hands over the maps it names,
// not the list itself. Running in the game's data folder makes the "maps/" paths resolve there.
TEST(ShippedMapsTest, EveryListedMapIsClean) {
    std::ifstream list(GAME_DATA_DIR "/maps/maplist");
    ASSERT_TRUE(list.good());
    int count = 0;
    list >> count;
    std::string files;
    std::string map, boss;
    int music;
    // Stops at the count or at the first record that cannot be read in full. The music number is
    // read only to reach the next name.
    for (int i = 0; i < count && list >> map >> boss >> music; i++) {
        files += " maps/" + map + " maps/" + boss;
    }
    // If the count or the first record cannot be read, no names are collected. Without this stop
    // the checker would run with no files and fail with its usage text, which hides the cause.
    ASSERT_FALSE(files.empty());
    const ProgramRun run = runProgram(CHECKER + files, gameDataDir());
    EXPECT_EQ(0, run.status) << run.output;
}

}  // namespace
