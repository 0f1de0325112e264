#include "render/frame_draw.h"

#include "render/camera.h"

void drawFrame(SDL_Surface* screen) {
    updateCamera();
    SDL_FillRect(screen, nullptr, 0);
}
