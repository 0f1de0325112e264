// The gravitational lens of a black hole: the ring between its radius and
// three times its radius shows the whole disc of three radii squeezed outward,
// around a black core.
#pragma once

#include <SDL/SDL.h>

class Object;

// Side of the lens square of a black hole of this radius: trunc(6 * radius).
int lensSize(float radius);
// The look-up table of a lens square of side lensSize(radius): entry i + n*j
// is the linear index of the source pixel shown at column i, row j. Pixels
// inside the radius and from three radii out map to themselves. Allocated
// with new[]; null when the square is empty.
int* buildLensMap(float radius);
// Bends the screen under the black hole's lens square, centred on (sx, sy),
// and draws the black core; builds the hole's lensMap on first use.
void drawBlackHoleLens(SDL_Surface* screen, Object* hole, int sx, int sy);
// The black core: an opaque black disc of the given radius centred on (cx,
// cy) in screen coordinates. Discs whose numbers fit SDL_gfx's 16 bits are its
// filled circle; larger ones (any radius, anywhere) are filled row by row over
// the part of the screen they cover.
void drawBlackHoleCore(SDL_Surface* screen, float cx, float cy, float radius);
