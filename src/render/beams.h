// Connected effects drawn in screen coordinates: lightning, rails and chains.
#pragma once

#include <SDL/SDL.h>

class Object;

// A random zig-zag of segment-long lines from (x1, y1) ending exactly on (x2, y2).
void drawLightning(SDL_Surface* screen, float x1, float y1, float x2, float y2,
                   unsigned int colour, float spread, float segment);
// A straight line with a spiral of single pixels wound around it.
void drawRail(SDL_Surface* screen, float x1, float y1, float x2, float y2,
              unsigned int lineColour, unsigned int spiralColour);
// grapNumLinks stretched, rotated link images from a to b.
void drawChain(SDL_Surface* screen, SDL_Surface* image, float camX, float camY, Object* a,
               Object* b);
