// The game's own mouse cursor (the system cursor is hidden).
#pragma once

#include <SDL/SDL.h>

// The cursor image centred on the last reported pointer position.
void drawCursor(SDL_Surface* screen);
