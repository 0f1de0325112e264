// Everything a frame draws, in order: clear, background, sorted world,
// springs and hook chains, black-hole cores, HUD, radar and cursor. Nothing is
// flipped.
#pragma once

#include <SDL/SDL.h>

void drawFrame(SDL_Surface* screen);
