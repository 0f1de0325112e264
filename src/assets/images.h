// The fixed images loaded once at start-up and kept for the whole run, and
// the ways an image is prepared when it is loaded.
#pragma once

#include <SDL/SDL.h>

extern SDL_Surface* digits[10];
extern SDL_Surface* hudImage;
extern SDL_Surface* nullSprite;
extern SDL_Surface* flames[3];
extern SDL_Surface* bfgflames[10];
extern SDL_Surface* explosions[10];
extern SDL_Surface* shredder;
extern SDL_Surface* bfgshot;
extern SDL_Surface* mineSprite;
extern SDL_Surface* shieldSprite;
extern SDL_Surface* gameOverImage;
extern SDL_Surface* victoryImage;
extern SDL_Surface* pausedImage;
extern SDL_Surface* spaceLayers[4];
extern float layerFactors[4];  // parallax divisors of the four background layers
extern SDL_Surface* cursorImage;
extern int cursorW;
extern int cursorH;
extern SDL_Surface* chainImage;
extern SDL_Surface* radarImage;

// IMG_Load, reporting a missing or undecodable file on standard output and
// exiting with status 1: "Unable to load image <path>: <SDL error>".
SDL_Surface* loadImage(const char* path);
// Loaded, given source alpha and converted to the screen format with alpha.
SDL_Surface* loadAlphaImage(const char* path);
// Loaded and converted to the screen format without alpha.
SDL_Surface* loadOpaqueImage(const char* path);
// Loaded and scaled by zoomSurface with smoothing.
SDL_Surface* loadScaledImage(const char* path, double zoomX, double zoomY);
// zoomSurface, with a result exactly as large as it says. SDL_gfx makes a
// zoomed surface two rows taller and then lowers its height field; SDL 1.2
// over SDL 2 (sdl12-compat) keeps the taller surface underneath, so every
// later conversion of it would carry the two spare rows along.
SDL_Surface* zoomExactly(SDL_Surface* image, double zoomX, double zoomY, int smooth);
// Gives an image source alpha with full opacity and converts it to the
// screen's format with alpha; frees the original.
SDL_Surface* convertAlpha(SDL_Surface* image);
