// The shield overlay a sprite shows for one frame after a damaging hit,
// tinted by how much health is left.
#pragma once

#include <SDL/SDL.h>

class Object;

// Health of an unhurt Object of this kind: 1000 for the ship, its kind's
// starting health for an enemy, 200 for anything else.
float fullHealth(const Object* o);
// 0xRRGGBBAA: green above half health, yellow above a tenth, red below.
Uint32 healthColour(const Object* o);
// The shield image scaled to the Object's size, tinted inside its radius with
// the health colour and centred on the Object.
void drawHitOverlay(SDL_Surface* screen, const Object* o, int camX, int camY);
