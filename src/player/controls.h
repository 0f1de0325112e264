// The player's keyboard and mouse during a level: the pointer and keys as the
// frame's events left them (game/events.h), the ship's control scheme in every
// step, the thrust sound after the steps.
#pragma once

#include <SDL/SDL.h>

// Last pointer position from a mouse motion or button-down event (screen).
extern Uint16 pointerX;
extern Uint16 pointerY;
// Pointer world x, computed once per frame before the steps.
extern float pointerWorldX;
// Key state fetched once per frame: every step of a frame sees the same keys.
extern Uint8* keyState;

// First in every step: the Escape check, then the scheme of the chosen ship.
// Returns true when Escape is held and the level is to be left.
bool applyShipControls();
// After the steps: resume or pause the thrust loop according to the flame.
void updateThrustSound();
// The pointer's world y, at each use.
float pointerWorldY();
