// Start-up: SDL, the audio device and its channel layout, the video mode, the
// fixed assets, the tuning file and the paused thrust loop.
#pragma once

#include <SDL/SDL.h>

#include "core/screen_size.h"

extern SDL_Surface* screen;

// SDL, audio (22050 Hz stereo, 64 channels in three groups; none of it
// without options.sound), the quit watch, the window's title and icon and the
// 800x600 video mode, full screen unless options.window; a failure prints its
// message and exits with 1.
void startPlatform();
// Starts the endless thrust loop on its channel and pauses it at once.
void startThrustLoop();
// The game: the command line (--help and --version return 0, a bad option 2),
// start-up once, then the title/level cycle, which never returns.
int SDL_main(int argc, char** argv);
