// The parallax space background: four tiled layers, the farthest first, each
// scrolling at its own fraction of the camera's speed.
#pragma once

#include <SDL/SDL.h>

// Draws layers 3, 2, 1, 0 with whole-tile blits covering the screen, from the
// camera and the wrap offsets backx, backy (so a wrap of the ship does not
// make the background jump).
void drawBackground(SDL_Surface* screen);
