// Pictures for the rendering tests: images of known colours, pixels read back
// from surfaces, and reference screenshots kept under tests/render/golden/.
#pragma once

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "support/headless_game.h"

class Object;

// An image with alpha in the screen's pixel layout (as the game's images
// converted for display), filled with one colour 0xRRGGBBAA; SDL blends its
// opaque pixels exactly. Freed at the end of the test.
SDL_Surface* makeImage(int w, int h, Uint32 rgba);
void setPixel(SDL_Surface* image, int x, int y, Uint32 rgba);
// A pixel as 0xRRGGBB (alpha dropped).
Uint32 rgbAt(SDL_Surface* surface, int x, int y);
// Every pixel of an area as 0xRRGGBB, row by row.
std::vector<Uint32> pixelsOf(SDL_Surface* surface, SDL_Rect area);
std::vector<Uint32> pixelsOf(SDL_Surface* surface);
// Pixels of the area that are not black.
int countLit(SDL_Surface* surface, SDL_Rect area);
int countColour(SDL_Surface* surface, SDL_Rect area, Uint32 rgb);
SDL_Rect wholeScreen();

// Compares an area of the screen with golden/<name>.bmp. With the environment
// variable TETHERSHIP_UPDATE_GOLDENS set it writes the file instead. On a
// mismatch the picture drawn is left beside the test binary as
// <name>.actual.bmp.
testing::AssertionResult matchesGolden(SDL_Surface* screen, SDL_Rect area, const std::string& name);

// Headless game with the test tuning, the camera at the origin and a black
// screen; Objects made by add() belong to the world and go with it.
class RenderTest : public HeadlessGame {
protected:
    void SetUp() override;
    void TearDown() override;
    // An Object of the given type in objects and drawables.
    Object* add(int type, float x, float y, float radius = 10, SDL_Surface* sprite = nullptr,
                float angle = 0);
};
