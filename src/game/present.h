// Showing a finished picture. The game draws every picture into the 800x600
// surface `screen`; presentScreen shows it, N times as large when the window
// is scaled (pixel for pixel), with the volume sign over it. Every place that
// used to flip the screen presents it instead.
#pragma once

#include <SDL/SDL.h>

// The scale the game draws at: 1, or N when it enlarges the picture itself.
extern int presentScale;

// Whether SDL 1.2 is sdl12-compat (SDL 1.2 over SDL 2), which scales a
// window itself.
bool sdl12Compat();
// Before SDL_Init: under sdl12-compat, asks it for its own nearest-neighbour
// scaling of the window by scale.
void prepareScaling(int scale);
// The largest whole scale at which 800x600 fits in width x height (at least 1).
int largestScaleThatFits(int width, int height);
// Sets the video mode for a picture at scale (1: as before, full screen or
// not by flags); returns the surface the game draws into, or null with SDL's
// error set.
SDL_Surface* openScreen(int scale, Uint32 flags);
// Copies from (32 bits a pixel) into to at n times its size, nearest
// neighbour; to must be at least n times as large.
void scalePicture(SDL_Surface* from, SDL_Surface* to, int n);
// Shows screen: the volume sign, the scaling, the flip.
void presentScreen();
// Maps the pointer position of a mouse event from the window to the picture.
void mapPointerToPicture(SDL_Event* event);
