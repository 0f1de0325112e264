// The command line of the game.
#pragma once

#include <cstdio>
#include <string>

class GameOptions {
public:
    bool window = false;      // an 800x600 window instead of full screen
    bool framePacing = true;  // sleep when a frame is done early
    std::string map;          // --map: play this map first, without the title screen
    int ship = 1;             // --ship: the ship (1..3) of that first level
};

extern GameOptions options;

// What to do after reading the command line.
enum OptionsOutcome {
    OPTIONS_PLAY,     // start the game with the options read
    OPTIONS_DONE,     // --help or --version was answered on out: exit 0
    OPTIONS_INVALID,  // an unknown option or argument; the usage went to err: exit 2
};

OptionsOutcome parseOptions(int argc, char** argv, GameOptions* read, FILE* out, FILE* err);
// The usage text, ending with a line end.
const char* usageText();
