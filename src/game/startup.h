// Start-up: SDL, the audio device and its channel layout, the video mode, the
// fixed assets, the tuning file and the paused thrust loop.
#pragma once

#include <SDL/SDL.h>

#include "core/screen_size.h"

extern SDL_Surface* screen;

// SDL, audio (22050 Hz stereo, 64 channels in three groups) and the 800x600
// full-screen video mode; a failure prints its message and exits with 1.
void startPlatform();
// Starts the endless thrust loop on its channel and pauses it at once.
void startThrustLoop();
// The game: start-up once, then the title/level cycle, which never returns.
int SDL_main(int argc, char** argv);
