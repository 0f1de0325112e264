// The world pass of a frame: the sorted drawables with the chains between
// their layers, and the black-hole cores on top.
#pragma once

#include <SDL/SDL.h>

// Sorts drawables by draw order, draws layers 0..2, every spring, the two
// hook chains, then layers 3..6, and last a black disc on every black hole.
void drawWorld(SDL_Surface* screen);
