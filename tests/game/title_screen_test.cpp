/*
 * Checks how a map list is parsed, then drives the whole title screen with scripted keys. The
 * fixture writes a small map list into a temporary game folder, and run() passes each frame number
 * to a script that presses keys and reads back pixels. A script runs before its frame is drawn, so
 * what it sees on screen is the picture of the frame before. Ship, map and boss data are checked
 * after the title screen returns, which the scripts bring about by holding Space. Cases where the
 * game exits instead run in gtest death tests.
 */
#include "game/title_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "content/map_file.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/startup.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

// The count is an upper limit: reading stops there or at the end of the text, whichever comes
// first. A count below 1 is taken as 1, so "-4" still yields alpha. A record without its music
// number is dropped, and text without records gives an empty list.
TEST(MapListTest, ReadsCountedRecordsAndRepairsBadCounts) {
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"2\nalpha alpha-boss 1\nbeta beta-boss 7\n", {"alpha", "beta"}},
        {"2 alpha alpha-boss 1 beta beta-boss 7", {"alpha", "beta"}},  // no final line end
        {"1\nalpha alpha-boss 1\nbeta beta-boss 7\n", {"alpha"}},      // at most N records
        {"3\nalpha alpha-boss 1\nbeta beta-boss 7\n", {"alpha", "beta"}},
        {"0\nalpha alpha-boss 1\n", {"alpha"}},
        {"-4\nalpha alpha-boss 1\n", {"alpha"}},
        {"2\nalpha alpha-boss 1\nbeta beta-boss\n", {"alpha"}},  // incomplete record
        {"2\n", {}},
        {"2", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        const std::vector<MapRecord> records = readMapList(in);
        std::vector<std::string> names;
        for (const MapRecord& r : records) names.push_back(r.name);
        EXPECT_EQ(c.names, names) << c.text;
    }
    std::istringstream in("1 alpha alpha-boss 7");
    const MapRecord record = readMapList(in).at(0);
    EXPECT_EQ("alpha-boss", record.bossName);
    EXPECT_EQ(7, record.bossMusic);
    // Each record knows the line its map name stands on, for messages.
    std::istringstream spread("2\n\n  alpha alpha-boss\n 1\n\nbeta beta-boss 7\n");
    std::vector<int> lines;
    for (const MapRecord& r : readMapList(spread)) lines.push_back(r.line);
    EXPECT_EQ((std::vector<int>{3, 6}), lines);
}

// The title screen run in a copy of the game data with its own map list.
class TitleScreenTest : public HeadlessGame {
protected:
    TempDir dir;
    char shipPath[32] = "";
    int choice = -1;
    std::string map;

    void SetUp() override {
        HeadlessGame::SetUp();
        dir.copyGameData();
        useMapList("3\nfirst first-boss 1\nsecond second-boss 7\nthird third-boss 9\n");
        // The title screen opens maps/maplist by a relative path, so the process has to stand in
        // the copy. If that fails, the assertion keeps the test body from running on some other
        // folder's list.
        ASSERT_EQ(0, chdir(dir.path().c_str()));
    }

    void useMapList(const std::string& text) { dir.write("maps/maplist", text); }

    // Runs the title screen; script(frame) is called at the start of every
    // displayed frame (0, 1, ...) to press keys.
    void run(std::function<void(int frame)> script) {
        // titleScreen keeps control until the script ends it, so with a usable map list a script
        // must sooner or later hold Space, press Escape or push a quit.
        int frame = 0;
        input.onPump = [&](ScriptedInput&) { script(frame++); };
        titleScreen(screen, shipPath, &choice, &map);
    }

    // Gives a pixel as 0xRRGGBB whatever the surface's channel order, so tests can compare it with
    // plain colour constants. The pitch is in bytes; dividing by 4 turns it into pixels, which
    // holds for a 32-bit surface. x and y must lie on the screen.
    Uint32 pixel(int x, int y) {
        const Uint32 p = static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, screen->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    }
};

TEST_F(TitleScreenTest, SpaceAtTheFirstFrameStartsWithTheDefaults) {
    run([&](int) { input.hold(SDLK_SPACE); });
    EXPECT_EQ(1, input.pumps);
    EXPECT_STREQ("sprites/ship1.png", shipPath);
    EXPECT_EQ(0, choice);
    EXPECT_EQ("maps/first", map);
    EXPECT_EQ("maps/first-boss", bossMapPath);
    EXPECT_EQ(1, bossMusic);
    EXPECT_EQ("maps/maplist:2", mapNamedAt);  // for the message if it cannot be opened
}

TEST_F(TitleScreenTest, LeftFromTheFirstShipSelectsTheThird) {
    run([&](int frame) {
        if (frame == 0) input.pressKey(SDLK_LEFT);
        if (frame == 1) {
            // The frame just drawn shows the red box of ship 2 and no other.
            EXPECT_EQ(0xFF0000u, pixel(525, 165));
            EXPECT_EQ(0xFF0000u, pixel(675, 340));
            EXPECT_EQ(0xFF0000u, pixel(600, 165));
            EXPECT_NE(0x0000FFu, pixel(125, 165));
            input.releaseAll();
            input.hold(SDLK_SPACE);
        }
    });
    // Left at index 0 wraps to index 2. The sprite names count from 1, hence ship3.
    EXPECT_STREQ("sprites/ship3.png", shipPath);
    EXPECT_EQ(2, choice);
}

TEST_F(TitleScreenTest, ShipBoxColoursFollowTheChoice) {
    const Uint32 colours[3] = {0x0000FF, 0x00FFFF, 0xFF0000};
    run([&](int frame) {
        if (frame >= 1) {
            // Frame 1 sees the picture of frame 0, with ship 0 chosen. The presses at frames 1, 2
            // and 3 then show as ships 1, 2 and 0 at frames 2, 3 and 4, which is (frame - 1) % 3.
            // The boxes lie 200 pixels apart, and the two points are on a box's left and right
            // edges.
            const int s = (frame - 1) % 3;
            EXPECT_EQ(colours[s], pixel(125 + 200 * s, 250)) << s;
            EXPECT_EQ(colours[s], pixel(275 + 200 * s, 250)) << s;
        }
        input.releaseAll();
        if (frame == 4) {
            input.hold(SDLK_SPACE);
        } else if (frame >= 1) {
            input.pressKey(SDLK_RIGHT);
        }
    });
    EXPECT_EQ(0, choice);  // three presses of Right come back to the first ship
}

// Two keys pressed in one frame make two key-down events, and each acts on both held keys. So a
// single press of Right moves the ship from 0 to 2, not to 1, while the map stays the first.
TEST_F(TitleScreenTest, RightAndUpTogetherRaiseTheShipTwiceAndToggleTheRowTwice) {
    run([&](int frame) {
        if (frame == 0) {
            input.pressKey(SDLK_RIGHT);
            input.pressKey(SDLK_UP);
        } else {
            input.releaseAll();
            input.hold(SDLK_SPACE);
        }
    });
    EXPECT_EQ(2, choice);
    EXPECT_EQ("maps/first", map);
}

TEST_F(TitleScreenTest, DownShowsTheMapRowMarkerFromTheNextFrame) {
    const Uint32 yellow = 0xFFFF00;
    run([&](int frame) {
        if (frame == 0) input.pressKey(SDLK_DOWN);
        if (frame == 1) {
            // The frame of the key press still marks the ship row.
            EXPECT_EQ(yellow, pixel(320, 105));
            EXPECT_NE(yellow, pixel(320, 375));
            input.releaseAll();
        }
        if (frame == 2) {
            EXPECT_EQ(yellow, pixel(320, 375));
            EXPECT_EQ(yellow, pixel(450, 435));
            EXPECT_NE(yellow, pixel(320, 105));
            input.pressKey(SDLK_RIGHT);
        }
        if (frame == 3) {
            // Right held on the map row shows the right arrow's dot.
            EXPECT_EQ(0u, pixel(750, 500));
            input.releaseAll();
            input.pressKey(SDLK_RIGHT);
        }
        if (frame == 4) {
            input.releaseAll();
            input.hold(SDLK_SPACE);
        }
    });
    EXPECT_EQ("maps/third", map);
    EXPECT_EQ("maps/third-boss", bossMapPath);
    EXPECT_EQ(9, bossMusic);
    EXPECT_EQ("maps/maplist:4", mapNamedAt);
    // Right on the map row moves the map alone, so the ship is still the first.
    EXPECT_EQ(0, choice);
}

TEST_F(TitleScreenTest, MapChoiceWrapsBothWays) {
    run([&](int frame) {
        input.releaseAll();
        if (frame == 0) input.pressKey(SDLK_UP);  // Up also reaches the map row
        if (frame == 1) input.pressKey(SDLK_LEFT);
        if (frame == 2) input.hold(SDLK_SPACE);
    });
    EXPECT_EQ("maps/third", map);
}

// With a single map each step has to wrap back to index 0. One Right and two Lefts add up to -1,
// so an index left unwrapped could not end on 0 by chance.
TEST_F(TitleScreenTest, OneMapListKeepsItsOnlyMap) {
    useMapList("1 solo solo-boss 8");
    run([&](int frame) {
        input.releaseAll();
        if (frame == 0) input.pressKey(SDLK_DOWN);
        if (frame == 1) input.pressKey(SDLK_RIGHT);
        if (frame == 2) input.pressKey(SDLK_LEFT);
        if (frame == 3) input.pressKey(SDLK_LEFT);
        if (frame == 4) input.hold(SDLK_SPACE);
    });
    EXPECT_EQ("maps/solo", map);
    EXPECT_EQ(8, bossMusic);
}

// A six-letter name is 6 * 8 = 48 pixels wide, so centred on x = 400 it starts at 400 - 24 = 376.
TEST_F(TitleScreenTest, MapNameIsCentredOnTheMiddleOfTheScreen) {
    useMapList("1 abcdef abcdef-boss 1");
    run([&](int frame) {
        if (frame == 1) {
            // Six 8-pixel characters from x = 376 to 423, white on the band.
            int left = 800, right = -1;
            // Finds the outermost white columns in the 8 pixel rows of the text. If nothing is
            // white, the start values 800 and -1 fail the checks below.
            for (int y = 500; y < 508; y++) {
                for (int x = 300; x < 500; x++) {
                    if (pixel(x, y) == 0xFFFFFF) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            // A glyph need not fill its 8-pixel cell, so the first may begin one pixel in and the
            // last may end up to five pixels short of 423.
            EXPECT_GE(left, 376);
            EXPECT_LE(left, 377);
            EXPECT_LE(right, 423);
            EXPECT_GE(right, 418);
            input.hold(SDLK_SPACE);
        }
    });
}

// Both ways out end the process, so they run in EXPECT_EXIT's child and the test program lives on.
TEST_F(TitleScreenTest, EscapeAtAKeyDownAndQuitEndTheGame) {
    EXPECT_EXIT(run([&](int) { input.pressKey(SDLK_ESCAPE); }), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(run([&](int) { input.pushQuit(); }), testing::ExitedWithCode(0), "");
}

// An empty list ends the game with status 0, a missing one with status 1. The child's output goes
// to files that the parent reads afterwards, because EXPECT_EXIT itself looks at standard error,
// not at standard output.
TEST_F(TitleScreenTest, MissingOrEmptyMapList) {
    const std::string out = testOutputPath();
    const std::string err = out + ".err";
    useMapList("");
    EXPECT_EXIT(
        {
            redirectStdout(out);
            if (!freopen(err.c_str(), "w", stderr)) perror("freopen");
            run([&](int) {});
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ("NO MAPS", readFile(out));
    // The fixed message stays as it is; the file it is about follows on
    // standard error.
    EXPECT_EQ(
        "\nmaps/maplist: the list names no map (it holds a count, then per map its name, its "
        "boss map's name and a music number)\n",
        readFile(err));

    dir.remove("maps/maplist");
    EXPECT_EXIT(
        {
            redirectStdout(out);
            run([&](int) {});
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ("Error opening data", readFile(out));
}

}  // namespace
