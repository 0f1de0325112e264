#include "game/options.h"

#include <cstring>

#include "tethership_version.h"

GameOptions options;

const char* usageText() {
    return "usage: tethership [--window] [--no-frame-pacing] [--no-sound]\n"
           "       tethership --help | --version\n"
           "\n"
           "  --window           play in an 800x600 window instead of full screen\n"
           "  --no-frame-pacing  draw frames as fast as possible instead of at most\n"
           "                     about 120 a second (for measurements)\n"
           "  --no-sound         play without sound, without opening the audio device\n"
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
        } else if (strcmp(arg, "--no-sound") == 0) {
            read->sound = false;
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
