#include "game/options.h"

#include <cstring>

#include "tethership_version.h"

GameOptions options;

const char* usageText() {
    return "usage: tethership [--window] [--no-frame-pacing]\n"
           "       tethership [--window] --map NAME [--ship N]\n"
           "       tethership --help | --version\n"
           "\n"
           "  --window           play in an 800x600 window instead of full screen\n"
           "  --no-frame-pacing  draw frames as fast as possible instead of at most\n"
           "                     about 120 a second (for measurements)\n"
           "  --map NAME         play map NAME at once, without the title screen (from\n"
           "                     the player's maps folder when it holds it, else the\n"
           "                     shipped one); the title screen follows its end\n"
           "  --ship N           the ship of that level, 1 to 3 (default 1)\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Start it from the game data folder; the tethership launcher does that.\n"
           "In a level, P or Pause pauses the game and Escape leaves the level.\n";
}

OptionsOutcome parseOptions(int argc, char** argv, GameOptions* read, FILE* out, FILE* err) {
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--window") == 0) {
            read->window = true;
        } else if (strcmp(arg, "--no-frame-pacing") == 0) {
            read->framePacing = false;
        } else if (strcmp(arg, "--map") == 0 || strcmp(arg, "--ship") == 0) {
            const bool map = arg[2] == 'm';
            const char* value = i + 1 < argc ? argv[i + 1] : "";
            const bool valid = map ? value[0] != '\0' && value[0] != '-'
                                   : strlen(value) == 1 && value[0] >= '1' && value[0] <= '3';
            if (!valid) {
                fprintf(err, "tethership: %s\n",
                        map ? "--map needs a map name" : "--ship takes 1, 2 or 3");
                fputs(usageText(), err);
                return OPTIONS_INVALID;
            }
            i++;
            if (map) {
                read->map = value;
            } else {
                read->ship = value[0] - '0';
            }
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            fputs(usageText(), out);
            return OPTIONS_DONE;
        } else if (strcmp(arg, "--version") == 0) {
            fputs("tethership " TETHERSHIP_VERSION "\n", out);
            return OPTIONS_DONE;
        } else {
            fprintf(err, "tethership: unknown option '%s'\n", arg);
            fputs(usageText(), err);
            return OPTIONS_INVALID;
        }
    }
    return OPTIONS_PLAY;
}
