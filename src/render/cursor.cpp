/*
 * Blits the cursor image half its size up and left of the pointer position.
 */
#include "render/cursor.h"

#include "assets/images.h"
#include "player/controls.h"
#include "render/screen_coords.h"

void drawCursor(SDL_Surface* screen) {
    SDL_Rect to = {toScreen(pointerX - cursorW / 2), toScreen(pointerY - cursorH / 2), 0, 0};
    SDL_BlitSurface(cursorImage, nullptr, screen, &to);
}
