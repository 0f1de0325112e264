/*
 * Works out the key from the step alone; ship 1 and map 1 give Right, none, Down, none, Right,
 * none, Space.
 */
#include "replay/title_keys.h"

SDLKey titleKey(int step, int shipChoice, int mapChoice) {
    if (step < 2 * shipChoice) return step % 2 == 0 ? SDLK_RIGHT : SDLK_UNKNOWN;
    if (step == 2 * shipChoice) return SDLK_DOWN;
    if (step < 2 * shipChoice + 1 + 2 * mapChoice + 1)
        return (step - 2 * shipChoice - 1) % 2 == 1 ? SDLK_RIGHT : SDLK_UNKNOWN;
    return SDLK_SPACE;
}
