/*
 * Turns a list of words into the fields of a GameOptions. parseList does the walk for both
 * callers: it takes one option a round, lets its helpers fetch and check the value, and stores the
 * result at once, so a later option overrides an earlier one. parseOptions runs it for the command
 * line, where help and version are answered and a fault is printed with the usage.
 * parseSettingsWords runs it on a copy, so a settings line counts as a whole or not at all.
 */
#include "game/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tethership_version.h"

GameOptions options;

// The limits and defaults in this text are typed by hand. A change to MAX_SCALE, to the PadLayout
// defaults or to the order of the field lists in parseList has to be repeated here.
const char* usageText() {
    return "usage: tethership [--window] [--no-frame-pacing] [--no-sound] [--scale N|auto]\n"
           "                  [--volume N] [--music-volume N] [--no-music]\n"
           "                  [--pad-axes LIST] [--pad-buttons LIST]\n"
           "       tethership [options] --map NAME [--ship N]\n"
           "       tethership --help | --version\n"
           "\n"
           "  --window           play in an 800x600 window instead of full screen\n"
           "  --no-frame-pacing  draw frames as fast as possible instead of at most\n"
           "                     about 120 a second (for measurements)\n"
           "  --no-sound         play without sound, without opening the audio device\n"
           "  --scale N|auto     show the picture N times as large (1 to 8), pixel for\n"
           "                     pixel, in a window; auto: the largest that fits the\n"
           "                     desktop\n"
           "  --volume N         sound effects at N percent (0 to 100; default 100)\n"
           "  --music-volume N   music at N percent (0 to 100; default 100)\n"
           "  --no-music         the same as --music-volume 0\n"
           "  --pad-axes LIST    gamepad axes: move x, move y, aim x, aim y, d-pad x,\n"
           "                     d-pad y (default 0,1,3,4,6,7)\n"
           "  --pad-buttons LIST gamepad buttons: hooks out, hooks back, pause, leave,\n"
           "                     start on the title screen, strafe left, strafe right\n"
           "                     (default 5,4,7,6,0,2,1)\n"
           "  --map NAME         play map NAME at once, without the title screen (from\n"
           "                     the player's maps folder when it holds it, else the\n"
           "                     shipped one); the title screen follows its end\n"
           "  --ship N           the ship of that level, 1 to 3 (default 1)\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Options are also read from $XDG_CONFIG_HOME/tethership/options\n"
           "(~/.config/tethership/options), one a line; the command line wins.\n"
           "Start it from the game data folder; the tethership launcher does that.\n"
           "In a level, P or Pause pauses the game and Escape leaves the level;\n"
           "- and = turn the effects down and up, N mutes them; [ and ] turn the\n"
           "music down and up, M mutes it.\n"
           "Gamepad: tested with an Xbox-style layout as the Linux xpad driver numbers\n"
           "it: left stick or d-pad fly, right stick aims, RB launches a hook, LB\n"
           "releases them, X and B strafe, Start pauses, Back leaves, A starts.\n";
}

namespace {

// Checked when --scale is read; the error message there and the usage text spell out the 8
// themselves.
const int MAX_SCALE = 8;

// A whole number in [low, high], nothing else.
bool readNumber(const char* text, int low, int high, int* value) {
    // An empty text needs its own test: strtol would return 0 and stop at the closing null, which
    // looks just like a well-formed 0.
    if (!*text) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long n = strtol(text, &end, 10);
    // The range is checked on the long, before the cast, so the int can't lose digits. A text such
    // as "5x" fails because end stops at the x. On failure value keeps what it held.
    if (*end || errno || n < low || n > high) return false;
    *value = static_cast<int>(n);
    return true;
}

// count comma-separated numbers 0..63 into the fields.
bool readList(const char* text, int* const fields[], int count) {
    // Room for eight numbers; count must not exceed that. The callers ask for six and seven.
    int values[8];
    std::string rest = text;
    for (int i = 0; i < count; i++) {
        const size_t comma = rest.find(',');
        // Without a comma, substr takes up to npos, which is all that remains.
        const std::string item = rest.substr(0, comma);
        if (!readNumber(item.c_str(), 0, 63, &values[i])) return false;
        // A comma must be missing at the last item and only there. With count 6, "0,1,3" fails at
        // its third item, and a list of seven numbers fails at the sixth, where a comma still
        // follows.
        if ((comma == std::string::npos) != (i == count - 1)) return false;
        if (comma != std::string::npos) rest = rest.substr(comma + 1);
    }
    // The fields are written only after the entire list has passed, so a bad list changes none of
    // them.
    for (int i = 0; i < count; i++) *fields[i] = values[i];
    return true;
}

// Reads argv[1..argc-1] into read. OPTIONS_INVALID with the reason in error;
// --help and --version only when allowed (the command line).
OptionsOutcome parseList(int argc, char** argv, GameOptions* read, FILE* out, bool answers,
                         std::string* error) {
    // Slot 0 is skipped as the program name; parseSettingsWords puts a filler there.
    for (int i = 1; i < argc; i++) {
        std::string name = argv[i];
        // "--name=value" is "--name value".
        std::string inlineValue;
        bool hasInline = false;
        // Only the first equals sign splits, so "--map=a=b" gives the name --map and the value
        // "a=b".
        const size_t equals = name.find('=');
        if (name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasInline = true;
        }
        // Points into name, so name must not change from here to the end of the round.
        const char* arg = name.c_str();
        // The value of an option that takes one.
        auto value = [&]() -> const char* {
            // An inline value wins; otherwise the next word is used and i moves past it, so that
            // the loop does not read it as an option. Call this once per option, since a second
            // call would take another word. Null means that the list has ended.
            if (hasInline) return inlineValue.c_str();
            if (i + 1 < argc) return argv[++i];
            return nullptr;
        };
        // A null given stands for a missing value and selects the other message. The result is
        // returned so that a branch can report and leave in one statement.
        auto bad = [&](const char* given, const char* wanted) {
            *error = given ? "bad value '" + std::string(given) + "' for " + name + ": " + wanted
                           : name + " needs a value: " + wanted;
            return OPTIONS_INVALID;
        };
        if (hasInline && (strcmp(arg, "--window") == 0 || strcmp(arg, "--no-frame-pacing") == 0 ||
                          strcmp(arg, "--no-music") == 0)) {
            *error = name + " takes no value";
            return OPTIONS_INVALID;
        }
        if (strcmp(arg, "--window") == 0) {
            read->window = true;
        } else if (strcmp(arg, "--no-frame-pacing") == 0) {
            read->framePacing = false;
        } else if (strcmp(arg, "--no-sound") == 0) {
            read->sound = false;
        } else if (strcmp(arg, "--scale") == 0) {
            const char* v = value();
            // "auto" leaves the number in scale alone, while a number switches scaleAuto off. So
            // "--scale auto --scale 3" ends with scale 3 and scaleAuto false.
            if (v && strcmp(v, "auto") == 0) {
                read->scaleAuto = true;
            } else if (v && readNumber(v, 1, MAX_SCALE, &read->scale)) {
                read->scaleAuto = false;
            } else {
                return bad(v, "a whole number from 1 to 8, or auto");
            }
        } else if (strcmp(arg, "--volume") == 0) {
            const char* v = value();
            if (!v || !readNumber(v, 0, 100, &read->effectsVolume))
                return bad(v, "a whole number from 0 to 100");
        } else if (strcmp(arg, "--music-volume") == 0) {
            const char* v = value();
            if (!v || !readNumber(v, 0, 100, &read->musicVolume))
                return bad(v, "a whole number from 0 to 100");
        } else if (strcmp(arg, "--no-music") == 0) {
            // Shares its field with --music-volume, so the later of the two wins: "--no-music
            // --music-volume 40" plays at 40.
            read->musicVolume = 0;
        } else if (strcmp(arg, "--pad-axes") == 0) {
            PadLayout& p = read->pad;
            // The order here is the order of the numbers in the list: "0,1,3,4,6,7" puts 3 into
            // aimX and 7 into dpadY.
            int* const fields[] = {&p.moveX, &p.moveY, &p.aimX, &p.aimY, &p.dpadX, &p.dpadY};
            const char* v = value();
            if (!v || !readList(v, fields, 6))
                return bad(v, "six axis numbers such as 0,1,3,4,6,7");
        } else if (strcmp(arg, "--pad-buttons") == 0) {
            PadLayout& p = read->pad;
            // Again the order of the list: in "5,4,7,6,0,2,1" the 5 goes to launch, the 0 to
            // confirm and the final 1 to strafeRight.
            int* const fields[] = {&p.launch,  &p.release,    &p.pause,      &p.leave,
                                   &p.confirm, &p.strafeLeft, &p.strafeRight};
            const char* v = value();
            if (!v || !readList(v, fields, 7))
                return bad(v, "seven button numbers such as 5,4,7,6,0,2,1");
        } else if (strcmp(arg, "--map") == 0) {
            const char* v = value();
            // A leading dash is taken as the next option, so "--map --ship 2" is reported as a
            // missing name instead of looking for a map called "--ship".
            if (!v || v[0] == '\0' || v[0] == '-') {
                *error = "--map needs a map name";
                return OPTIONS_INVALID;
            }
            read->map = v;
        } else if (strcmp(arg, "--ship") == 0) {
            const char* v = value();
            if (!v || !readNumber(v, 1, 3, &read->ship)) {
                *error = "--ship takes 1, 2 or 3";
                return OPTIONS_INVALID;
            }
        } else if (answers && (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)) {
            // Ends the walk at once: words after it are not checked, and options before it stay
            // stored in read.
            fputs(usageText(), out);
            return OPTIONS_DONE;
        } else if (answers && strcmp(arg, "--version") == 0) {
            fputs("tethership " TETHERSHIP_VERSION "\n", out);
            return OPTIONS_DONE;
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0 ||
                   strcmp(arg, "--version") == 0) {
            *error = name + " only works on the command line";
            // Reached only with answers false, because the two branches above take these words
            // otherwise.
            return OPTIONS_INVALID;
        } else {
            *error = "unknown option '" + std::string(argv[i]) + "'";
            return OPTIONS_INVALID;
        }
    }
    return OPTIONS_PLAY;
}

}  // namespace

// Stores straight into read, so options ahead of a faulty word remain set when the outcome is
// OPTIONS_INVALID.
OptionsOutcome parseOptions(int argc, char** argv, GameOptions* read, FILE* out, FILE* err) {
    std::string error;
    const OptionsOutcome outcome = parseList(argc, argv, read, out, true, &error);
    if (outcome == OPTIONS_INVALID) {
        fprintf(err, "tethership: %s\n", error.c_str());
        fputs(usageText(), err);
    }
    return outcome;
}

bool parseSettingsWords(int count, char** words, GameOptions* read, std::string* error) {
    // The empty first slot stands in for the program name that parseList skips; without it the
    // first word of the line would be ignored.
    std::vector<char*> argv(1, nullptr);
    argv.insert(argv.end(), words, words + count);
    // Starts from the current values, so options that the line doesn't mention keep them.
    GameOptions trial = *read;
    // The null output is never written to, since answers is false and only the help and version
    // branches use it.
    if (parseList(static_cast<int>(argv.size()), argv.data(), &trial, nullptr, false, error) !=
        OPTIONS_PLAY)
        return false;
    *read = trial;
    return true;
}
