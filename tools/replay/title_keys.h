// How the scripted players pick a ship and a map on the title screen, one
// key every other frame: Right for each ship step, Down to the map row, Right
// for each map step, then Space to start.
#pragma once

#include <SDL/SDL.h>

// The key to tap at this step of the walk (counted from 0 on the title
// screen): SDLK_UNKNOWN for a frame without a key; SDLK_SPACE, to be held,
// ends the walk and the caller starts counting again.
SDLKey titleKey(int step, int shipChoice, int mapChoice);
