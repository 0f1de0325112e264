// The HUD panel: ship health and enemies left.
#pragma once

#include <SDL/SDL.h>

// value in decimal with the digit images, left to right from (x, y): a single
// 0 for zero, nothing for a negative value, no padding.
void drawNumber(SDL_Surface* screen, int x, int y, int value);
// The panel at (395, 395), enemies left at (445, 545) and the ship's health at
// (445, 420), shown as 0 while the ship explodes (its health is then the
// explosion clock).
void drawHud(SDL_Surface* screen);
