// The parallax space background: four tiled layers, the farthest first, each
// scrolling at its own fraction of the camera's speed.
#pragma once

#include <SDL/SDL.h>

// Draws layers 3, 2, 1, 0 with whole-tile blits covering the screen, from the
// camera and the wrap offsets backx, backy (so a wrap of the ship does not
// make the background jump).
void drawBackground(SDL_Surface* screen);

// Clears the screen to black and draws the background over it: the same
// pixels as SDL_FillRect(screen, 0, 0) then drawBackground(screen). A frame
// whose tiles land where they did in the frame before keeps a copy of the
// result, and later frames with the same tiles copy it back instead of
// blending the layers again: a view that stands still costs one copy.
void drawClearedBackground(SDL_Surface* screen);

// Drops that copy; to be called when the layer images are replaced.
void forgetBackground();
