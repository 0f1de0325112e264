#include "render/background.h"

#include "assets/images.h"
#include "core/camera.h"
#include "physics/torus.h"
#include "render/screen_coords.h"

static void drawLayer(SDL_Surface* screen, SDL_Surface* tile, float factor) {
    const int w = tile->w;
    const int h = tile->h;
    // The camera without the wrap jumps.
    const float cx = static_cast<float>(camX) + backx;
    const float cy = static_cast<float>(camY) + backy;
    const int ox = static_cast<int>(cx * (1 / (w * factor)));
    const int oy = static_cast<int>(cy * (1 / (h * factor)));
    const int nx = screen->w / w + 2;
    const int ny = screen->h / h + 2;
    for (int i = -1; i < nx; i++) {
        for (int j = -1; j < ny; j++) {
            SDL_Rect to = {toScreen(static_cast<float>(w * (i + ox)) - cx * (1 / factor)),
                           toScreen(static_cast<float>(h * (j + oy)) - cy * (1 / factor)), 0, 0};
            SDL_BlitSurface(tile, nullptr, screen, &to);
        }
    }
}

void drawBackground(SDL_Surface* screen) {
    for (int layer = 3; layer >= 0; layer--) {
        drawLayer(screen, spaceLayers[layer], layerFactors[layer]);
    }
}
