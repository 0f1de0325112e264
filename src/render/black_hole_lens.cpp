#include "render/black_hole_lens.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cmath>

#include "core/object.h"
#include "render/screen_coords.h"

int lensSize(float radius) {
    return static_cast<int>(6 * radius);
}

int* buildLensMap(float radius) {
    const int n = lensSize(radius);
    if (n <= 0) return nullptr;
    const int m = n / 2;
    int* map = new int[static_cast<size_t>(n) * n];
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            const int dx = i - m;
            const int dy = j - m;
            const float d =
                static_cast<float>(hypot(static_cast<double>(dx), static_cast<double>(dy)));
            if (d < radius || d >= 3 * radius) {
                map[i + n * j] = i + n * j;
                continue;
            }
            // s runs from 0 at one radius (the centre is shown there) to d at
            // three radii (the pixel itself), growing all the way.
            const float p = static_cast<float>(pow((1 / radius) * d * 0.5 - 1.5, 2.0));
            const float s = d - p * radius;
            const int srcX = static_cast<int>(dx * s * (1 / d) + m);
            const int srcY = static_cast<int>(dy * s * (1 / d) + m);
            map[i + n * j] = srcX + n * srcY;
        }
    }
    return map;
}

void drawBlackHoleLens(SDL_Surface* screen, Object* hole, int sx, int sy) {
    const int n = lensSize(hole->radius);
    if (n <= 0) return;
    const int m = n / 2;
    // The radius never changes after construction: the table is built once.
    if (!hole->lensMap) hole->lensMap = buildLensMap(hole->radius);

    const SDL_PixelFormat* format = screen->format;
    SDL_Surface* before =
        SDL_CreateRGBSurface(0, n, n, 32, format->Rmask, format->Gmask, format->Bmask, 0);
    SDL_Surface* bent =
        SDL_CreateRGBSurface(0, n, n, 32, format->Rmask, format->Gmask, format->Bmask, 0);
    // Whatever of the square lies off screen stays black in the copy.
    SDL_Rect square = {toScreen(sx - m), toScreen(sy - m), static_cast<Uint16>(n),
                       static_cast<Uint16>(n)};
    SDL_BlitSurface(screen, &square, before, nullptr);

    SDL_LockSurface(before);
    SDL_LockSurface(bent);
    const Uint32* source = static_cast<const Uint32*>(before->pixels);
    const int* map = hole->lensMap;
    for (int j = 0; j < n; j++) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(bent->pixels) + j * bent->pitch);
        for (int i = 0; i < n; i++) row[i] = source[map[i + n * j]];
    }
    SDL_UnlockSurface(bent);
    SDL_UnlockSurface(before);
    SDL_FreeSurface(before);

    filledCircleColor(bent, toScreen(m), toScreen(m), toScreen(static_cast<int>(hole->radius)),
                      0x000000FF);
    SDL_Rect to = {toScreen(sx - m), toScreen(sy - m), 0, 0};
    SDL_BlitSurface(bent, nullptr, screen, &to);
    SDL_FreeSurface(bent);
}
