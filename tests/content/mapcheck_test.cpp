// The map checker, run as a program the way a map maker runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/content_fixtures.h"
#include "support/headless_game.h"

namespace {

const std::string CHECKER = TOOLS_DIR "/tethership-mapcheck";

// A data folder of its own: a complete tuning file (enemy kind N has radius
// 15 + N, the ship radius 20) and the images it names.
class MapCheckTest : public testing::Test {
protected:
    TempDir dir;

    void SetUp() override {
        writeImage(dir.path() + "/img.bmp", 16, 16);
        writeImage(dir.path() + "/effects/mine.png", 16, 16);
        dir.write("data", tuningText(completeTuningSections("img.bmp")));
    }

    ProgramRun check(const std::string& arguments) {
        return runProgram(CHECKER + " " + arguments, dir.path());
    }
};

struct CheckCase {
    const char* name;
    std::string map;
    int status;
    std::vector<std::string> lines;  // lines the output must hold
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
    for (const std::string& line : c.lines) {
        EXPECT_NE(std::string::npos, run.output.find("level: " + line + "\n"))
            << "missing: " << line << "\nin:\n"
            << run.output;
    }
}

const CheckCase CHECK_CASES[] = {
    {"CleanMap",
     "world 2000 2000\nspawn 1000 1000 0 0\nplanet 1400 1000 1e12 80\nenemy1 400 400 0 0 0\n"
     "mine 1600 300\n",
     0,
     {"1 enemy, clean"}},
    {"TouchingIsNoOverlap",
     "spawn 1000 1000 0 0\nplanet 500 500 1 100\nplanet 650 500 1 50\nenemy4 100 100 0 0 0\n"
     "enemy4 100 1900 0 0 0\n",
     0,
     {"2 enemies, clean"}},
    {"SkippedWords",
     "spawn 1000 1000 0 0\n# far away\nenemy1 400 400 0 0 0\n",
     1,
     {"skipped \"#\", which is no entry name", "skipped \"far\", which is no entry name",
      "skipped \"away\", which is no entry name", "1 enemy, 3 problems"}},
    {"BadValue",
     "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\nplanet 1 x 3 4\nenemy2 1 1 0 0 0\n",
     1,
     {"\"x\" in entry \"planet\" is not a number; the rest of the map is not read",
      "1 enemy, 1 problem"}},
    {"MissingSpawn", "enemy1 400 400 0 0 0\n", 1, {"no \"spawn\" entry"}},
    {"OverlappingPlanets",
     "spawn 1000 1000 0 0\nplanet 500 500 1 100\nplanet 600 500 1 50\nenemy1 1500 1500 0 0 0\n",
     1,
     {"planet at (500, 500) radius 100 overlaps planet at (600, 500) radius 50"}},
    {"EnemyOnMine",
     "spawn 1000 1000 0 0\nenemy3 100 100 0 0 0\nmine 120 100\n",
     1,
     {"enemy3 at (100, 100) radius 18 overlaps mine at (120, 100) radius 15"}},
    {"SamePoint",
     "spawn 1000 1000 0 0\nenemy1 1500 1500 0 0 0\nmine 300 300\nmine 300 300\n",
     1,
     {"mine at (300, 300) radius 15 and mine at (300, 300) radius 15 stand at the same point"}},
    {"OverlapAcrossTheSeam",
     "world 1000 1000\nspawn 500 500 0 0\nenemy1 500 200 0 0 0\nmine 5 800\nmine 995 800\n",
     1,
     {"mine at (5, 800) radius 15 overlaps mine at (995, 800) radius 15"}},
    {"SpawnInSun",
     "spawn 1030 1000 0 0\nsun 1000 1000 1e12 60\nenemy1 400 400 0 0 0\n",
     1,
     {"the ship at its spawn (1030, 1000), radius 20, touches sun at (1000, 1000) radius 60"}},
    {"SpawnAtBlackHole",
     "spawn 1000 1000 0 0\nblackhole 1000 1050 5e12 40\nenemy1 400 400 0 0 0\n",
     1,
     {"the ship at its spawn (1000, 1000), radius 20, touches blackhole at (1000, 1050) radius "
      "40"}},
    {"NoEnemies",
     "spawn 1000 1000 0 0\nplanet 400 400 1e12 80\n",
     1,
     {"no enemies: the level is won at once", "0 enemies, 1 problem"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapCheckCaseTest, testing::ValuesIn(CHECK_CASES),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MapCheckTest, EveryFileIsCheckedOnItsOwn) {
    dir.write("clean", "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\n");
    dir.write("dirty", "spawn 1000 1000 0 0\nmine 300 300\n");
    const ProgramRun run = check("clean missing dirty");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "clean: note: no \"world\" entry, so the world keeps the size of the map played before "
        "it (2000 x 2000 at the start of a run)\n"
        "clean: 1 enemy, clean\n"
        "missing: cannot open the file\n"
        "dirty: no enemies: the level is won at once\n"
        "dirty: note: no \"world\" entry, so the world keeps the size of the map played before "
        "it (2000 x 2000 at the start of a run)\n"
        "dirty: 0 enemies, 1 problem\n",
        run.output);
}

TEST_F(MapCheckTest, CannotRunWithoutFilesOrTuning) {
    const ProgramRun usage = check("");
    EXPECT_EQ(2, usage.status);
    EXPECT_EQ(0u, usage.output.find("usage: tethership-mapcheck FILE...\n"));

    dir.write("level", "spawn 1000 1000 0 0\nenemy1 400 400 0 0 0\n");
    dir.write("data", tuningText(completeTuningSections("img.bmp"), {{"sun", ""}}));
    const ProgramRun broken = check("level");
    EXPECT_EQ(2, broken.status);
    EXPECT_EQ("data: missing section \"sun\"\n", broken.output);

    dir.remove("data");
    EXPECT_EQ(2, check("level").status);
}

TEST(ShippedMapsTest, EveryListedMapIsClean) {
    std::ifstream list(GAME_DATA_DIR "/maps/maplist");
    ASSERT_TRUE(list.good());
    int count = 0;
    list >> count;
    std::string files;
    std::string map, boss;
    int music;
    for (int i = 0; i < count && list >> map >> boss >> music; i++) {
        files += " maps/" + map + " maps/" + boss;
    }
    ASSERT_FALSE(files.empty());
    const ProgramRun run = runProgram(CHECKER + files, gameDataDir());
    EXPECT_EQ(0, run.status) << run.output;
}

}  // namespace
