// The command line of the game.
#pragma once

#include <cstdio>
#include <string>

// Which axes and buttons of the pad do what (numbers as SDL gives them).
// The defaults are an Xbox-style pad as Linux's xpad driver numbers it.
class PadLayout {
public:
    // Axes: left stick, right stick, and the d-pad when the driver gives it
    // as two axes rather than a hat.
    int moveX = 0, moveY = 1, aimX = 3, aimY = 4, dpadX = 6, dpadY = 7;
    // Buttons: hooks out (RB), hooks back (LB), pause (Start), leave (Back),
    // confirm on the title screen (A), strafe left (X) and right (B).
    int launch = 5, release = 4, pause = 7, leave = 6, confirm = 0, strafeLeft = 2, strafeRight = 1;
};

class GameOptions {
public:
    bool window = false;      // an 800x600 window instead of full screen
    bool framePacing = true;  // sleep when a frame is done early
    bool sound = true;        // false with --no-sound: the audio device is never opened
    int scale = 1;            // the picture at scale x its size; --scale N implies a window
    bool scaleAuto = false;   // the largest scale that fits the desktop
    int effectsVolume = 100;  // 0..100
    int musicVolume = 100;    // 0..100
    PadLayout pad;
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

// Reads the options of one settings line (already split into words) into
// read. On a fault, read is left untouched and the reason is in error.
bool parseSettingsWords(int count, char** words, GameOptions* read, std::string* error);
