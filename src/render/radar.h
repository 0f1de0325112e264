// The radar panel: one blip per listed Object around the ship, one radar pixel
// per 32 world pixels, and far enemies as markers on the rim.
#pragma once

#include <SDL/SDL.h>

// Distance from the ship from which an enemy shows as a far marker and other
// Objects are not shown.
const float RADAR_RANGE = 3200.0f;

// The panel at (595, 395), then the blips of drawables: first types 0..5,
// then everything above 5 over them.
void drawRadar(SDL_Surface* screen);
