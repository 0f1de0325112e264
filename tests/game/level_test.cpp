#include "game/level.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "assets/images.h"
#include "audio/music.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/music_choice.h"
#include "game/startup.h"
#include "physics/spring.h"
#include "player/hooks.h"
#include "support/content_fixtures.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

class LevelTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        setTestTuning();
        spawnX = 500;
        spawnY = 700;
        spawnVX = 0.25f;
        spawnVY = -0.5f;
    }

    Uint32 screenColour() {
        const Uint32 p = static_cast<Uint32*>(screen->pixels)[300 * screen->pitch / 4 + 400];
        Uint8 r, g, b;
        SDL_GetRGB(p, screen->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    }

    // Solid end images, so the test can tell which one was shown.
    void useSolidEndImages() {
        gameOverImage = SDL_CreateRGBSurface(0, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(gameOverImage, nullptr, 0xFF0000);
        victoryImage = SDL_CreateRGBSurface(0, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(victoryImage, nullptr, 0x00FF00);
    }
};

TEST_F(LevelTest, ShipIsAssembledFromFiveObjects) {
    difficulty = 1;
    assembleShip();
    EXPECT_EQ(shipMass, ship->mass);
    EXPECT_EQ(shipRadius, ship->radius);
    EXPECT_EQ(500.0f, ship->x);
    EXPECT_EQ(700.0f, ship->y);
    EXPECT_EQ(0.25f, ship->vx);
    EXPECT_EQ(-0.5f, ship->vy);
    EXPECT_EQ(TYPE_SHIP, ship->type);
    EXPECT_EQ(shipReloadTime, ship->reloadTime);
    EXPECT_EQ(1000.0f, ship->health);
    for (Object* hook : {leftGrapHook, rightGrapHook}) {
        EXPECT_EQ(grapMass, hook->mass);
        EXPECT_EQ(grapRadius, hook->radius);
        EXPECT_EQ(0.25f, hook->vx);
        EXPECT_EQ(grapReloadTime, hook->reloadTime);
        EXPECT_EQ(1.0f, hook->health);
        EXPECT_EQ(turret, hook->owner);
    }
    EXPECT_EQ(TYPE_LEFT_HOOK, leftGrapHook->type);
    EXPECT_EQ(TYPE_RIGHT_HOOK, rightGrapHook->type);
    EXPECT_EQ(TYPE_TURRET, turret->type);
    EXPECT_EQ(chainImage, turret->sprite);
    EXPECT_EQ(ship, turret->owner);

    EXPECT_EQ((std::list<Object*>{ship, leftGrapHook, rightGrapHook}), objects);
    EXPECT_EQ((std::list<Object*>{ship, leftGrapHook, rightGrapHook}), dynamicMasses);
    EXPECT_EQ((std::list<Object*>{ship, leftGrapHook, rightGrapHook, ship->flame}), drawables);
    EXPECT_TRUE(attractingMasses.empty());
    EXPECT_TRUE(ennemies.empty());

    // Connectors in creation order: turret, left hook, right hook, flame.
    ASSERT_EQ(4u, connectors.size());
    auto c = connectors.begin();
    EXPECT_EQ(turret, (*c++)->child);
    EXPECT_EQ(leftHookConnector, *c++);
    EXPECT_EQ(rightHookConnector, *c++);
    EXPECT_EQ(ship->flame, (*c)->child);
    EXPECT_TRUE((*c)->rotateWithParent);
    EXPECT_FALSE((*c)->transmitForces);
    EXPECT_EQ(TYPE_FLAME, ship->flame->type);
    EXPECT_EQ(nullptr, ship->flame->sprite);
}

TEST_F(LevelTest, TurretSitsBehindTheShipByShip) {
    // pi in single precision is a hair above pi: its sine is slightly
    // negative, so the floor() placement puts the turret one pixel up.
    const struct {
        int difficulty;
        float dx, dy;
    } cases[] = {{0, 0, 0}, {1, -22, -1}, {2, -17, -1}, {7, -17, -1}};
    for (const auto& c : cases) {
        difficulty = c.difficulty;
        assembleShip();
        EXPECT_EQ(500.0f + c.dx, turret->x) << c.difficulty;
        EXPECT_EQ(700.0f + c.dy, turret->y) << c.difficulty;
        EXPECT_EQ(0.0f, turret->angle);
        // The hooks start on the turret, the flame 45 px behind the ship.
        EXPECT_EQ(turret->x, leftGrapHook->x);
        EXPECT_EQ(turret->y, rightGrapHook->y);
        EXPECT_EQ(455.0f, ship->flame->x);
        EXPECT_EQ(699.0f, ship->flame->y);
        EXPECT_EQ(3.1415927f + 3.1415927f, ship->flame->angle);
        disposeWorld();
    }
}

TEST_F(LevelTest, LevelEndDecidesOnTheBossLevel) {
    const struct {
        bool boss, over;
        int enemies;
        bool next;
    } cases[] = {{false, false, 0, true}, {false, false, -1, true}, {false, false, 1, false},
                 {false, true, 0, false}, {true, false, 0, false},  {true, true, 0, false},
                 {true, false, 2, false}};
    for (const auto& c : cases) {
        assembleShip();
        bossLevel = c.boss;
        gameOver = c.over;
        numEnemies = c.enemies;
        endLevel();
        EXPECT_EQ(c.next, bossLevel) << c.boss << c.over << c.enemies;
    }
}

TEST_F(LevelTest, LevelEndDisposesEveryObjectOnce) {
    difficulty = 2;
    assembleShip();
    // A world with everything a level can hold: enemies with gun turrets,
    // bodies, a chain node, projectiles, and chains from the turret.
    Object* enemy = addWorldObject(TYPE_ENEMY, 900, 700);
    for (Connector** link : {&enemy->turretLink1, &enemy->turretLink2}) {
        Object* gun = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 100, 100);
        *link = enemy->addChild(gun, 3, 4, 0, true, false, false, true);
        drawables.push_back(gun);
    }
    Object* planet = addWorldObject(TYPE_PLANET, 100, 100);
    Object* node = addWorldObject(TYPE_NODE, 600, 600);
    Object* bolt = addWorldObject(TYPE_LIGHTNING, 880, 700);
    bolt->owner = enemy;
    addWorldObject(TYPE_EXPLODING, 300, 300);
    springs.push_back(new Spring(turret, enemy, 1, 3));
    springs.push_back(new Spring(planet, node, 1, 3));
    leftHookGrappling = true;
    endLevel();
    for (const auto* list : {&objects, &drawables, &dynamicMasses, &attractingMasses, &ennemies})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(springs.empty());
    EXPECT_TRUE(connectors.empty());
    EXPECT_EQ(nullptr, ship);
}

TEST_F(LevelTest, EndScreenIsHeldForFiveSecondsWithoutReadingEvents) {
    useSolidEndImages();
    input.ticks = 10000;
    input.tickStep = 7;
    input.pushQuit();  // would end the game if anything read it
    const int pumps = input.pumps;
    showEndScreen(gameOverImage);
    EXPECT_EQ(0xFF0000u, screenColour());
    EXPECT_EQ(pumps, input.pumps);
    EXPECT_EQ(1u, input.events.size());
    // The last reading was the first more than 4999 ms after the start.
    EXPECT_GT(input.ticks - 7 - 10000, 4999u);
    EXPECT_LE(input.ticks - 7 - 10000, 4999u + 7);
}

TEST_F(LevelTest, GameOverWinsOverAClearedLevelInTheSameFrame) {
    useSolidEndImages();
    input.tickStep = 5;
    assembleShip();
    resetFrameLoop();
    gameOver = true;
    numEnemies = 0;
    checkMusic();
    Mix_Music* playing = music;
    ASSERT_NE(nullptr, playing);
    runLevel();
    EXPECT_EQ(0xFF0000u, screenColour());
    EXPECT_EQ(playing, music);  // only a victory forgets the track
    endLevel();
    EXPECT_FALSE(bossLevel);
}

TEST_F(LevelTest, VictoryShowsItsScreenAndForgetsTheTrack) {
    useSolidEndImages();
    input.tickStep = 5;
    assembleShip();
    resetFrameLoop();
    numEnemies = 0;
    runLevel();
    EXPECT_EQ(0x00FF00u, screenColour());
    EXPECT_EQ(nullptr, music);
    endLevel();
    EXPECT_TRUE(bossLevel);
}

// Escape held after the last enemy is gone leaves at once, without the
// victory screen, and still counts as a win.
TEST_F(LevelTest, EscapeWithNoEnemiesLeftLeadsIntoTheBossLevel) {
    input.tickStep = 5;
    assembleShip();
    resetFrameLoop();
    numEnemies = 0;
    input.hold(SDLK_ESCAPE);
    const Uint32 before = input.ticks;
    runLevel();
    EXPECT_LT(input.ticks - before, 100u);  // no five-second end screen
    endLevel();
    EXPECT_TRUE(bossLevel);
}

// The whole cycle through the real title screen and map files: maps without
// enemies are won at the end of their first frame.
class LevelCycleTest : public LevelTest {
protected:
    TempDir dir;
    int titleVisits = 0;
    int titleFrames = 0;

    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        LevelTest::TearDown();
    }

    void SetUp() override {
        LevelTest::SetUp();
        dir.copyGameData();
        dir.write("maps/maplist", "2 calm calm-boss 7 storm storm-boss 8\n");
        for (const char* name : {"calm", "calm-boss", "storm", "storm-boss"})
            dir.write(std::string("maps/") + name, "spawn 1000 1000 0 0\n");
        ASSERT_EQ(0, chdir(dir.path().c_str()));
        // The player's folder is one of the test's own, empty unless a test
        // fills it.
        setenv("XDG_DATA_HOME", (dir.path() + "/own").c_str(), 1);
        input.tickStep = 16;
        // On the title screen (no world exists) choose the third ship.
        input.onPump = [this](ScriptedInput& in) {
            in.releaseAll();
            if (ship) return;
            if (titleFrames++ == 0) {
                titleVisits++;
                in.pressKey(SDLK_LEFT);
            } else {
                in.hold(SDLK_SPACE);
                titleFrames = 0;
            }
        };
    }
};

TEST_F(LevelCycleTest, WonMapLeadsStraightIntoItsBossMapWithTheSameShip) {
    playLevel();
    EXPECT_EQ("maps/calm", mapPath);
    EXPECT_EQ(1, titleVisits);
    EXPECT_TRUE(bossLevel);
    EXPECT_EQ(2, difficulty);

    playLevel();
    EXPECT_EQ("maps/calm-boss", mapPath);
    EXPECT_EQ(1, titleVisits);  // no title screen in between
    EXPECT_EQ(2, difficulty);
    EXPECT_STREQ("sprites/ship3.png", shipSpritePath);
    EXPECT_EQ(7, bossMusic);
    EXPECT_FALSE(bossLevel);

    playLevel();  // after the boss level: the title screen again
    EXPECT_EQ(2, titleVisits);
    EXPECT_EQ("maps/calm", mapPath);
}

// What a quit prints depends on it: the statistics in a level, nothing on
// the title screen.
TEST_F(LevelCycleTest, ALevelRunsFromItsSetUpToItsEnd) {
    const auto choose = input.onPump;
    int levelFrames = 0;
    int titleFrames = 0;
    int wrong = 0;
    input.onPump = [&](ScriptedInput& in) {
        if (ship) {
            levelFrames++;
            wrong += !levelRunning;
        } else {
            titleFrames++;
            wrong += levelRunning;
        }
        choose(in);
    };
    // A map, its boss map, the title screen and the map again.
    for (int level = 0; level < 3; level++) {
        playLevel();
        EXPECT_FALSE(levelRunning) << level;
    }
    EXPECT_EQ(0, wrong);
    EXPECT_GE(levelFrames, 3);
    EXPECT_GE(titleFrames, 4);
}

TEST_F(LevelCycleTest, DirectStartPlaysTheMapThenItsBossThenTheTitleScreen) {
    ASSERT_TRUE(prepareDirectStart("storm", 2, stderr));
    playLevel();
    EXPECT_EQ("maps/storm", mapPath);
    EXPECT_EQ(0, titleVisits);
    EXPECT_EQ(1, difficulty);
    EXPECT_STREQ("sprites/ship2.png", shipSpritePath);
    EXPECT_TRUE(bossLevel);  // the map has no enemies, so it is won

    playLevel();
    EXPECT_EQ("maps/storm-boss", mapPath);
    EXPECT_EQ(8, bossMusic);
    EXPECT_EQ(0, titleVisits);

    playLevel();
    EXPECT_EQ(1, titleVisits);
    EXPECT_EQ("maps/calm", mapPath);
    EXPECT_EQ(2, difficulty);
}

TEST_F(LevelCycleTest, DirectStartOfAMapNoListNamesReturnsToTheTitleScreen) {
    dir.write("maps/solo", "spawn 1000 1000 0 0\n");
    ASSERT_TRUE(prepareDirectStart("solo", 1, stderr));
    playLevel();
    EXPECT_EQ("maps/solo", mapPath);
    EXPECT_FALSE(bossLevel);  // won, but there is no boss map to follow
    playLevel();
    EXPECT_EQ(1, titleVisits);
    EXPECT_EQ("maps/calm", mapPath);
}

TEST_F(LevelCycleTest, UnknownDirectStartNamesWhereItLookedAndTheNearestName) {
    FILE* err = tmpfile();
    EXPECT_FALSE(prepareDirectStart("strom", 1, err));
    rewind(err);
    std::string text;
    for (int c; (c = fgetc(err)) != EOF;) text += static_cast<char>(c);
    fclose(err);
    EXPECT_EQ("tethership: no map called \"strom\" (looked for maps/strom and " + dir.path() +
                  "/own/tethership/maps/strom) (did you mean \"storm\"?)\n",
              text);
}

TEST_F(LevelCycleTest, PlayersMapsFollowTheShippedOnesAndComeFirstByName) {
    dir.write("own/tethership/maps/maplist", "1\nmine calm 3\n");
    dir.write("own/tethership/maps/mine", "spawn 1000 1000 0 0\n");
    dir.write("own/tethership/maps/calm", "spawn 1000 1000 0 0\n");
    // On the title screen: Down to the map row, Left wraps round to the last
    // map, which is the player's.
    int frame = 0;
    input.onPump = [&](ScriptedInput& in) {
        in.releaseAll();
        if (ship) return;
        if (frame == 0) in.pressKey(SDLK_DOWN);
        if (frame == 1) in.pressKey(SDLK_LEFT);
        if (frame >= 2) in.hold(SDLK_SPACE);
        frame++;
    };
    std::string errors;
    errors = captureStderr([&] { startLevel(); });
    EXPECT_EQ(dir.path() + "/own/tethership/maps/mine", mapPath);
    // Its boss map is looked up the same way: the player's "calm" hides the
    // shipped one, and the game says so.
    EXPECT_EQ(dir.path() + "/own/tethership/maps/calm", bossMapPath);
    EXPECT_EQ(3, bossMusic);
    EXPECT_EQ("tethership: map \"calm\": playing " + dir.path() +
                  "/own/tethership/maps/calm from the player's folder, not the shipped maps/calm\n",
              errors);
    disposeLevel();
}

TEST_F(LevelCycleTest, CycleStartClearsGameOver) {
    gameOver = true;
    startLevel();
    EXPECT_FALSE(gameOver);
}

TEST_F(LevelCycleTest, MissingShipImageIsReported) {
    dir.remove("sprites/ship3.png");
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            startLevel();
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(0u, readFile(out).find("Unable to load image sprites/ship3.png: "));
}

TEST_F(LevelCycleTest, MissingMapFileEndsWithoutLineEnd) {
    dir.remove("maps/calm");
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            startLevel();
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ("Error opening map", readFile(out));
}

}  // namespace
