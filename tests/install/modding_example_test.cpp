// The worked example of the modding guide: its maps read with the game's own
// map reader and the shipped tuning file make what the guide says, the map
// checker finds them clean, and the guide shows the files as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/title_screen.h"
#include "support/headless_game.h"
#include "support/install_tree.h"
#include "support/test_world.h"

namespace {

const std::string EXAMPLES = DOCS_DIR "/examples/";

class ModdingExampleTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        loadTuningData();
    }

    void TearDown() override {
        HeadlessGame::TearDown();
        freeMapImages();
    }

    MapReport load(const std::string& name) {
        std::ifstream in(EXAMPLES + name);
        EXPECT_TRUE(in.good()) << name;
        numEnemies = 0;
        MapReport report;
        loadMap(in, &report);
        return report;
    }
};

struct ExampleMap {
    const char* file;
    float world;   // width and height
    float spawnX;  // the ship starts here, at rest
    float spawnY;
    std::map<std::string, int> entries;  // how many objects each keyword made
    int turrets;
};

void PrintTo(const ExampleMap& m, std::ostream* os) {
    *os << m.file;
}

class ExampleMapTest : public ModdingExampleTest, public testing::WithParamInterface<ExampleMap> {};

// The numbers are those the guide gives for each map.
TEST_P(ExampleMapTest, MakesWhatTheGuideDescribes) {
    const ExampleMap& m = GetParam();
    const MapReport report = load(m.file);

    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ("", mapStopReason(report));
    EXPECT_TRUE(report.worldSeen);
    EXPECT_TRUE(report.spawnSeen);
    EXPECT_EQ(m.world, worldW);
    EXPECT_EQ(m.world, worldH);
    EXPECT_EQ(m.spawnX, spawnX);
    EXPECT_EQ(m.spawnY, spawnY);
    EXPECT_EQ(0.0f, spawnVX);
    EXPECT_EQ(0.0f, spawnVY);

    std::map<std::string, int> made;
    for (const MapBody& body : report.bodies) made[body.keyword]++;
    EXPECT_EQ(m.entries, made);

    int enemies = 0, mines = 0, attractors = 0, turretsMade = 0;
    for (Object* o : objects) {
        SCOPED_TRACE(o->type);
        if (o->type == TYPE_ENEMY) {
            enemies++;
            const int k = o->enemyKind - 1;
            ASSERT_GE(k, 0);
            ASSERT_LT(k, NUM_ENEMY_KINDS);
            // Size, mass, health and image come from the tuning section
            // named like the map keyword.
            EXPECT_EQ(enRadius[k], o->radius);
            EXPECT_EQ(enMass[k], o->mass);
            EXPECT_EQ(enHealth[k], o->health);
            EXPECT_EQ(enemySprites[k], o->sprite);
            const int expectedTurrets = o->enemyKind == 2 ? 2 : o->enemyKind <= 3 ? 1 : 0;
            const int turrets = (o->turretLink1 != nullptr) + (o->turretLink2 != nullptr);
            EXPECT_EQ(expectedTurrets, turrets);
            turretsMade += turrets;
        } else if (o->type == TYPE_MINE) {
            mines++;
            EXPECT_EQ(15.0f, o->radius);
            EXPECT_EQ(mineMass, o->mass);
        } else {
            attractors++;
            ASSERT_TRUE(o->type == TYPE_PLANET || o->type == TYPE_SUN ||
                        o->type == TYPE_BLACK_HOLE);
            // Planets and suns show their image scaled to their radius.
            if (o->type != TYPE_BLACK_HOLE) {
                const SDL_Surface* base = o->type == TYPE_PLANET ? planetSprite : sunSprite;
                const float baseRadius = o->type == TYPE_PLANET ? planetBaseRadius : sunBaseRadius;
                ASSERT_NE(nullptr, o->sprite);
                EXPECT_NEAR(base->w * o->radius / baseRadius, o->sprite->w, 1.0);
            }
        }
    }
    EXPECT_EQ(enemies, numEnemies);
    EXPECT_EQ(m.turrets, turretsMade);
    EXPECT_EQ(static_cast<size_t>(enemies + mines), ennemies.size());
    EXPECT_EQ(static_cast<size_t>(attractors), attractingMasses.size());
    EXPECT_EQ(report.bodies.size(), objects.size());
    EXPECT_EQ(objects.size() + m.turrets, drawables.size());
}

const ExampleMap EXAMPLE_MAPS[] = {
    {"slingshot",
     2400,
     1200,
     1200,
     {{"planet", 1}, {"sun", 1}, {"enemy1", 1}, {"enemy2", 1}, {"enemy6", 1}, {"mine", 2}},
     3},
    {"slingshot-boss",
     2000,
     1000,
     1000,
     {{"sun", 1}, {"blackhole", 1}, {"enemy3", 2}, {"enemy4", 1}},
     2},
};

INSTANTIATE_TEST_SUITE_P(Example, ExampleMapTest, testing::ValuesIn(EXAMPLE_MAPS),
                         [](const testing::TestParamInfo<ExampleMap>& info) {
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// The boss level follows in the same run: its own "world" and "spawn" replace
// what the ordinary map left.
TEST_F(ModdingExampleTest, BossMapStartsInItsOwnWorld) {
    load("slingshot");
    ASSERT_EQ(2400.0f, worldW);
    disposeTestWorld();
    freeMapImages();
    load("slingshot-boss");
    EXPECT_EQ(2000.0f, worldW);
    EXPECT_EQ(2000.0f, worldH);
    EXPECT_EQ(1000.0f, spawnX);
    EXPECT_EQ(1000.0f, spawnY);
    EXPECT_EQ(3, numEnemies);
}

TEST(ModdingExample, MapListNamesTheExampleMaps) {
    std::ifstream in(EXAMPLES + "maplist");
    const std::vector<MapRecord> records = readMapList(in);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("slingshot", records[0].name);
    EXPECT_EQ("slingshot-boss", records[0].bossName);
    EXPECT_GE(records[0].bossMusic, 1);
    EXPECT_LE(records[0].bossMusic, 9);
    // Copying the example into the shipped maps folder replaces no map.
    for (const MapRecord& record : records) {
        for (const std::string& name : {record.name, record.bossName}) {
            EXPECT_TRUE(fileExists(EXAMPLES + name)) << name;
            EXPECT_FALSE(fileExists(gameDataDir() + "/maps/" + name)) << name;
        }
    }
}

TEST(ModdingExample, MapCheckerFindsTheMapsClean) {
    const ProgramRun run = runProgram(std::string(TOOLS_DIR) + "/tethership-mapcheck " +
                                          shellQuote(EXAMPLES + "slingshot") + " " +
                                          shellQuote(EXAMPLES + "slingshot-boss"),
                                      gameDataDir());
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(EXAMPLES + "slingshot: 3 enemies, clean\n" + EXAMPLES +
                  "slingshot-boss: 3 enemies, clean\n",
              run.output);
}

// The guide quotes each example file whole, in a block of its own.
TEST(ModdingExample, GuideShowsTheFilesAsTheyAre) {
    const std::string guide = readFile(DOCS_DIR "/modding.md");
    for (const char* name : {"slingshot", "slingshot-boss", "maplist"}) {
        const std::string contents = readFile(EXAMPLES + name);
        ASSERT_FALSE(contents.empty()) << name;
        EXPECT_NE(std::string::npos, guide.find("```\n" + contents + "```\n")) << name;
    }
}

}  // namespace
