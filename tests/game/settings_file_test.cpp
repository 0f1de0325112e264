/*
 * Checks how a settings file is read into the same options the command line fills, where the file
 * is looked for, and which of the two wins. Most tests feed text to readSettings through a string
 * stream and compare the options and the complaints. The last one also runs the program with a
 * configuration directory of its own.
 */
#include "game/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

// Reads text as the settings file "opts"; returns what went to standard error.
std::string read(const std::string& text, GameOptions* options) {
    // The name "opts" only labels the messages, which begin with it and the line number, as in
    // 'opts:2:'.
    std::istringstream in(text);
    FILE* err = tmpfile();
    readSettings(in, "opts", options, err);
    return readAndClose(err);
}

TEST(SettingsFileTest, LinesAreOptionsCommentsAndBlanks) {
    GameOptions o;
    // One line may hold several options, spaces may lead it, and a comment may follow an option.
    // In the button list the first number, 7, is launch and the third, 9, is pause.
    const std::string err = read(
        "# my settings\n"
        "\n"
        "--window   # no full screen\n"
        "  --scale 2\n"
        "--volume=40 --no-music\n"
        "--pad-buttons 7,6,9,8,0,2,1\n",
        &o);
    EXPECT_EQ("", err);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(2, o.scale);
    EXPECT_EQ(40, o.effectsVolume);
    EXPECT_EQ(0, o.musicVolume);
    EXPECT_EQ(7, o.pad.launch);
    EXPECT_EQ(9, o.pad.pause);
    EXPECT_TRUE(o.framePacing);
}

// The example shipped with the documentation reads without a complaint.
TEST(SettingsFileTest, ShippedExampleReads) {
    std::ifstream in(DOCS_DIR "/examples/options");
    ASSERT_TRUE(in);
    GameOptions o;
    FILE* err = tmpfile();
    readSettings(in, "example", &o, err);
    EXPECT_EQ("", readAndClose(err));
    EXPECT_TRUE(o.window);
    EXPECT_TRUE(o.scaleAuto);
    EXPECT_EQ(70, o.musicVolume);
}

TEST(SettingsFileTest, ABadLineIsReportedAndIgnoredWhole) {
    GameOptions o;
    const std::string err = read(
        "--volume 30\n"
        "--music-volume 50 --scale 12\n"
        "--fullscreen\n"
        "--help\n"
        "--scale\n"
        "--window=yes\n"
        "--music-volume 70\n",
        &o);
    EXPECT_EQ(
        "tethership: opts:2: bad value '12' for --scale: a whole number from 1 to 8, or auto; "
        "line ignored\n"
        "tethership: opts:3: unknown option '--fullscreen'; line ignored\n"
        "tethership: opts:4: --help only works on the command line; line ignored\n"
        "tethership: opts:5: --scale needs a value: a whole number from 1 to 8, or auto; line "
        "ignored\n"
        "tethership: opts:6: --window takes no value; line ignored\n",
        err);
    // Line 2's music volume did not apply; the lines around it did.
    EXPECT_EQ(30, o.effectsVolume);
    EXPECT_EQ(70, o.musicVolume);
    EXPECT_EQ(1, o.scale);
    EXPECT_FALSE(o.window);
}

TEST(SettingsFileTest, PathFollowsXdgConfigHome) {
    struct Case {
        const char* config;  // null: unset
        const char* home;
        std::string expected;
    };
    // An empty variable counts as unset and falls back to the home directory. With neither
    // variable there is no path at all, given as an empty string.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/tethership/options"},
        {nullptr, "/home/p", "/home/p/.config/tethership/options"},
        {"", "/home/p", "/home/p/.config/tethership/options"},
        // Relative paths are to be ignored.
        {"cfg", "/home/p", "/home/p/.config/tethership/options"},
        {nullptr, nullptr, ""},
    };
    // Each case sets or unsets both variables, so nothing carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.config) {
            setenv("XDG_CONFIG_HOME", c.config, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        if (c.home) {
            setenv("HOME", c.home, 1);
        } else {
            unsetenv("HOME");
        }
        EXPECT_EQ(c.expected, settingsFilePath());
    }
}

// The program reads the file before its command line, which wins.
TEST(SettingsFileTest, ProgramReadsItAndTheCommandLineWins) {
    TempDir config;
    config.write("tethership/options", "--volume 20\n--bogus\n--scale 3\n");
    const std::string env = "XDG_CONFIG_HOME='" + config.path() + "' ";
    const ProgramRun err = captureOutput(env + "'" + GAME_BINARY + "' --version 2>&1 >/dev/null");
    EXPECT_EQ(0, err.status);
    EXPECT_EQ("tethership: " + config.path() +
                  "/tethership/options:2: unknown option '--bogus'; line ignored\n",
              err.output);

    // Repeats the program's order in this process, passing one options object through both
    // readers. The command line replaces scale 3 with 1 and leaves the volume of 20 alone, because
    // it changes only what it names.
    GameOptions o;
    std::istringstream in("--volume 20\n--scale 3\n");
    readSettings(in, "opts", &o, stderr);
    // Arrays rather than literals, since argv needs pointers to writable characters.
    char name[] = "tethership", scale[] = "--scale", one[] = "1";
    char* argv[] = {name, scale, one};
    ASSERT_EQ(OPTIONS_PLAY, parseOptions(3, argv, &o, stdout, stderr));
    EXPECT_EQ(1, o.scale);
    EXPECT_EQ(20, o.effectsVolume);
}

}  // namespace
