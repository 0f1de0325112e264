/*
 * Checks how a command line becomes game options, mostly by calling the reader in this process and
 * partly by running the built program. Each test walks a table of argument lists with the outcome,
 * option values and text they must give. The helper parse() builds an argument vector, hands the
 * reader fresh options and two temporary files as its output streams, and returns everything in
 * one Parsed. The last two tests go through the shell instead, because exit status and the real
 * output streams exist only for a whole process.
 */
#include "game/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_game.h"
#include "support/test_world.h"
#include "tethership_version.h"

namespace {

// Goes into shell lines between single quotes, so the path may hold spaces but no single quote.
const std::string GAME = GAME_BINARY;

// What parseOptions decided and wrote for one command line.
struct Parsed {
    OptionsOutcome outcome;
    // Starts from the defaults, so a field no argument touches shows its default. After a refusal
    // it still holds what was read before the bad argument.
    GameOptions options;
    std::string out;
    std::string err;
};

// Takes the list by value because it adds the program name and hands out writable pointers into
// the strings.
Parsed parse(std::vector<std::string> args) {
    // Must come before the pointers are taken: inserting moves the strings, and pointers taken
    // earlier would no longer be valid.
    args.insert(args.begin(), "tethership");
    std::vector<char*> argv;
    // For an empty string this points at its terminating zero, so the case {""} passes a real
    // argument of length zero rather than none.
    for (std::string& arg : args) argv.push_back(&arg[0]);
    Parsed parsed;
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    // The vector has no closing null pointer, so the count is the only mark of its end:
    // {"--scale", "3"} gives a count of 3 with the program name.
    parsed.outcome =
        parseOptions(static_cast<int>(argv.size()), argv.data(), &parsed.options, out, err);
    parsed.out = readAndClose(out);
    parsed.err = readAndClose(err);
    return parsed;
}

TEST(OptionsTest, PlayOptionsAreReadInAnyOrder) {
    struct Case {
        std::vector<std::string> args;
        bool window;
        bool pacing;
    };
    // The first row pins the defaults: no window, pacing on. The last shows that repeating a
    // switch leaves it on rather than toggling it.
    const Case cases[] = {
        {{}, false, true},
        {{"--window"}, true, true},
        {{"--no-frame-pacing"}, false, false},
        {{"--no-frame-pacing", "--window"}, true, false},
        {{"--window", "--window"}, true, true},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(OPTIONS_PLAY, parsed.outcome);
        EXPECT_EQ(c.window, parsed.options.window);
        EXPECT_EQ(c.pacing, parsed.options.framePacing);
        // Joining both streams lets one comparison show that neither got any text.
        EXPECT_EQ("", parsed.out + parsed.err);
    }
}

// Requested text goes to the output stream alone. A refusal writes its message and then the usage
// text to the error stream, leaving the output stream empty.
TEST(OptionsTest, HelpVersionAndUnknownOptions) {
    struct Case {
        std::vector<std::string> args;
        OptionsOutcome outcome;
        std::string out;
        std::string err;
    };
    const std::string usage = usageText();
    const std::string version = "tethership " TETHERSHIP_VERSION "\n";
    // A bare word such as 'extra' is refused like an unknown option, and '-window' with one dash
    // does not count as --window.
    const Case cases[] = {
        {{"--help"}, OPTIONS_DONE, usage, ""},
        {{"-h"}, OPTIONS_DONE, usage, ""},
        {{"--version"}, OPTIONS_DONE, version, ""},
        // The first option that ends the reading decides.
        {{"--window", "--version", "--bogus"}, OPTIONS_DONE, version, ""},
        {{"--bogus"}, OPTIONS_INVALID, "", "tethership: unknown option '--bogus'\n" + usage},
        {{"--window", "extra"},
         OPTIONS_INVALID,
         "",
         "tethership: unknown option 'extra'\n" + usage},
        {{"-window"}, OPTIONS_INVALID, "", "tethership: unknown option '-window'\n" + usage},
        {{""}, OPTIONS_INVALID, "", "tethership: unknown option ''\n" + usage},
    };
    for (const Case& c : cases) {
        // back() needs a list that is not empty, so each row here must hold at least one argument.
        SCOPED_TRACE(c.args.back());
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(c.outcome, parsed.outcome);
        EXPECT_EQ(c.out, parsed.out);
        EXPECT_EQ(c.err, parsed.err);
    }
    // The expected texts above come from usageText() itself and would match whatever it said, so
    // these lines check its content separately.
    EXPECT_NE(std::string::npos, usage.find("--window"));
    EXPECT_NE(std::string::npos, usage.find("--no-frame-pacing"));
}

TEST(OptionsTest, ValuesOfScaleVolumesAndPad) {
    struct Case {
        std::vector<std::string> args;
        int scale;
        bool scaleAuto;
        int effects;
        int music;
        int launch;  // the first button of --pad-buttons
        int aimY;    // the fourth axis of --pad-axes
    };
    // Later options override earlier ones: 'auto' sets scaleAuto and leaves scale at 1, then
    // '--scale 2' sets scale to 2 and clears scaleAuto. --no-music shows up as a music volume of
    // 0, not as a flag of its own. In the last row the first button, 9, becomes launch and the
    // fourth axis, 3, becomes aimY.
    const Case cases[] = {
        {{}, 1, false, 100, 100, 5, 4},
        {{"--scale", "3"}, 3, false, 100, 100, 5, 4},
        {{"--scale=8"}, 8, false, 100, 100, 5, 4},
        {{"--scale", "auto"}, 1, true, 100, 100, 5, 4},
        {{"--scale", "auto", "--scale", "2"}, 2, false, 100, 100, 5, 4},
        {{"--volume", "0", "--music-volume=35"}, 1, false, 0, 35, 5, 4},
        {{"--music-volume", "80", "--no-music"}, 1, false, 100, 0, 5, 4},
        {{"--pad-buttons", "9,8,7,6,5,4,3", "--pad-axes", "1,0,4,3,7,6"}, 1, false, 100, 100, 9,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(OPTIONS_PLAY, parsed.outcome);
        EXPECT_EQ("", parsed.err);
        EXPECT_EQ(c.scale, parsed.options.scale);
        EXPECT_EQ(c.scaleAuto, parsed.options.scaleAuto);
        EXPECT_EQ(c.effects, parsed.options.effectsVolume);
        EXPECT_EQ(c.music, parsed.options.musicVolume);
        EXPECT_EQ(c.launch, parsed.options.pad.launch);
        EXPECT_EQ(c.aimY, parsed.options.pad.aimY);
    }
}

// The rows hold only the middle of each message; the loop adds the program name in front and the
// usage text behind.
TEST(OptionsTest, BadValuesAreRefusedWithTheReason) {
    const std::string usage = usageText();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 0 and 101 lie just outside the ranges 1 to 8 and 0 to 100. '2x' shows that digits followed
    // by other text are refused, not cut to 2. '--music-volume=' has a value, an empty one, and is
    // called bad, while '--scale' at the end of the line has none and gets the other message. Axis
    // lists of four and of seven numbers both fail, as the count must be exactly six.
    const Case cases[] = {
        {{"--scale", "0"}, "bad value '0' for --scale: a whole number from 1 to 8, or auto"},
        {{"--scale", "2x"}, "bad value '2x' for --scale: a whole number from 1 to 8, or auto"},
        {{"--scale"}, "--scale needs a value: a whole number from 1 to 8, or auto"},
        {{"--volume", "101"}, "bad value '101' for --volume: a whole number from 0 to 100"},
        {{"--volume", "-5"}, "bad value '-5' for --volume: a whole number from 0 to 100"},
        {{"--music-volume="}, "bad value '' for --music-volume: a whole number from 0 to 100"},
        {{"--pad-axes", "0,1,3,4"},
         "bad value '0,1,3,4' for --pad-axes: six axis numbers such as 0,1,3,4,6,7"},
        {{"--pad-axes", "0,1,3,4,6,7,8"},
         "bad value '0,1,3,4,6,7,8' for --pad-axes: six axis numbers such as 0,1,3,4,6,7"},
        {{"--pad-buttons", "5,4,7,6,0,2,x"},
         "bad value '5,4,7,6,0,2,x' for --pad-buttons: seven button numbers such as "
         "5,4,7,6,0,2,1"},
        {{"--no-music=1"}, "--no-music takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(OPTIONS_INVALID, parsed.outcome);
        EXPECT_EQ("tethership: " + c.message + "\n" + usage, parsed.err);
    }
}

TEST(OptionsTest, MapAndShipOfADirectStart) {
    struct Case {
        std::vector<std::string> args;
        OptionsOutcome outcome;
        std::string map;
        int ship;
        std::string err;
    };
    const std::string usage = usageText();
    // '--map --window' is refused because the word after --map is not taken as a name when it is
    // an option. '--ship 22' shows that the whole word counts, not its first digit. In the row
    // ending in '--ship' the map stays 'ember', since it was read before the refusal.
    const Case cases[] = {
        {{}, OPTIONS_PLAY, "", 1, ""},
        {{"--map", "ember"}, OPTIONS_PLAY, "ember", 1, ""},
        {{"--ship", "3", "--map", "ember", "--window"}, OPTIONS_PLAY, "ember", 3, ""},
        {{"--map", "a", "--map", "b"}, OPTIONS_PLAY, "b", 1, ""},
        {{"--map"}, OPTIONS_INVALID, "", 1, "tethership: --map needs a map name\n" + usage},
        {{"--map", "--window"},
         OPTIONS_INVALID,
         "",
         1,
         "tethership: --map needs a map name\n" + usage},
        {{"--map", "ember", "--ship"},
         OPTIONS_INVALID,
         "ember",
         1,
         "tethership: --ship takes 1, 2 or 3\n" + usage},
        {{"--ship", "0"}, OPTIONS_INVALID, "", 1, "tethership: --ship takes 1, 2 or 3\n" + usage},
        {{"--ship", "4"}, OPTIONS_INVALID, "", 1, "tethership: --ship takes 1, 2 or 3\n" + usage},
        {{"--ship", "22"}, OPTIONS_INVALID, "", 1, "tethership: --ship takes 1, 2 or 3\n" + usage},
    };
    for (const Case& c : cases) {
        // Prints the whole list, which also works for the empty first row and tells apart rows
        // that expect the same message.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(c.outcome, parsed.outcome);
        EXPECT_EQ(c.map, parsed.options.map);
        EXPECT_EQ(c.ship, parsed.options.ship);
        EXPECT_EQ("", parsed.out);
        EXPECT_EQ(c.err, parsed.err);
    }
}

// An unknown map is told before any window opens (no SDL, no game data).
TEST(OptionsTest, UnknownMapEndsWithStatusTwo) {
    // Serves as both working directory and parent of the data home, so maps installed on the
    // machine running the test cannot change the result.
    TempDir empty;
    const std::string line = "cd '" + empty.path() + "' && XDG_DATA_HOME='" + empty.path() +
                             "/own' '" + GAME + "' --map nothing --window";
    // The order of the redirections matters: standard error first joins the captured stream, then
    // standard output is thrown away. The other way round both would be lost.
    const ProgramRun err = captureOutput(line + " 2>&1 >/dev/null");
    EXPECT_EQ(2, err.status);
    EXPECT_EQ("tethership: no map called \"nothing\" (looked for maps/nothing and " + empty.path() +
                  "/own/tethership/maps/nothing)\n",
              err.output);
    // A second run with the streams swapped shows that nothing reaches standard output.
    EXPECT_EQ("", captureOutput(line + " 2>/dev/null").output);
}

// The program itself: exit status and which stream gets what, without
// starting SDL (the answers come before any start-up; no game data needed).
TEST(OptionsTest, ProgramAnswersBeforeStartingAnything) {
    TempDir empty;
    struct Case {
        std::string args;
        int status;
        std::string out;
        std::string err;
    };
    // Status 0 goes with an answered request and 2 with a refused option.
    const Case cases[] = {
        {"--help", 0, usageText(), ""},
        {"--version", 0, "tethership " TETHERSHIP_VERSION "\n", ""},
        {"--fullscreen-please", 2, "",
         std::string("tethership: unknown option '--fullscreen-please'\n") + usageText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string line = "cd '" + empty.path() + "' && '" + GAME + "' " + c.args;
        // Each case runs the program twice, once for each stream, so that text on the wrong stream
        // cannot pass unnoticed. The status is compared on this first run.
        const ProgramRun out = captureOutput(line + " 2>/dev/null");
        EXPECT_EQ(c.status, out.status);
        EXPECT_EQ(c.out, out.output);
        const ProgramRun err = captureOutput(line + " 2>&1 >/dev/null");
        EXPECT_EQ(c.err, err.output);
    }
}

}  // namespace
