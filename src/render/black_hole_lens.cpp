#include "render/black_hole_lens.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// The two n x n pictures of a lens draw: the screen under the square as it was,
// and the bent result. Their pixels are kept from draw to draw instead of
// allocating and clearing two fresh surfaces for every black hole in every
// frame; only the SDL surface records around them are made anew. The copy is
// cleared whenever part of the square is off screen, so the pixels drawn are
// those of fresh surfaces.
static std::vector<Uint32> beforePixels;
static std::vector<Uint32> bentPixels;

static SDL_Surface* wrapPixels(std::vector<Uint32>* pixels, int n, const SDL_PixelFormat* format) {
    const size_t count = static_cast<size_t>(n) * n;
    if (pixels->size() < count) pixels->resize(count);
    return SDL_CreateRGBSurfaceFrom(pixels->data(), n, n, 32, 4 * n, format->Rmask, format->Gmask,
                                    format->Bmask, 0);
}

void drawBlackHoleLens(SDL_Surface* screen, Object* hole, int sx, int sy) {
    // Too large for a lens (the map reader decided): the core is drawn later.
    if (hole->coreOnly) return;
    const int n = lensSize(hole->radius);
    if (n <= 0) return;
    const int m = n / 2;
    // The radius never changes after construction: the table is built once.
    if (!hole->lensMap) hole->lensMap = buildLensMap(hole->radius);

    SDL_Surface* before = wrapPixels(&beforePixels, n, screen->format);
    SDL_Surface* bent = wrapPixels(&bentPixels, n, screen->format);
    // Whatever of the square lies off screen is black in the copy.
    const int left = sx - m;
    const int top = sy - m;
    if (left < 0 || top < 0 || left + n > screen->w || top + n > screen->h) {
        SDL_FillRect(before, nullptr, 0);
    }
    SDL_Rect square = {toScreen(left), toScreen(top), static_cast<Uint16>(n),
                       static_cast<Uint16>(n)};
    SDL_BlitSurface(screen, &square, before, nullptr);

    SDL_LockSurface(before);
    SDL_LockSurface(bent);
    // 32 bits per pixel: a row of the copy is exactly n pixels long.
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
    SDL_Rect to = {toScreen(left), toScreen(top), 0, 0};
    SDL_BlitSurface(bent, nullptr, screen, &to);
    SDL_FreeSurface(bent);
}

// Centre and radius below this go to SDL_gfx as they are.
static const double PLAIN_CORE_LIMIT = 16384.0;

void drawBlackHoleCore(SDL_Surface* screen, float cx, float cy, float radius) {
    const Uint32 BLACK = 0x000000FF;
    if (std::fabs(cx) < PLAIN_CORE_LIMIT && std::fabs(cy) < PLAIN_CORE_LIMIT &&
        std::fabs(radius) < PLAIN_CORE_LIMIT) {
        filledCircleColor(screen, toScreen(cx), toScreen(cy), toScreen(static_cast<int>(radius)),
                          BLACK);
        return;
    }
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(radius >= 1)) return;
    // The centre as SDL_gfx would take it (truncated), and each row's span of
    // the disc, clipped to the screen.
    const double x0 = std::trunc(static_cast<double>(cx));
    const double y0 = std::trunc(static_cast<double>(cy));
    const double r = std::trunc(static_cast<double>(radius));
    const SDL_Rect& clip = screen->clip_rect;
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    for (int row = clip.y; row < clip.y + clip.h; row++) {
        const double dy = row - y0;
        if (std::fabs(dy) > r) continue;
        const double half = std::floor(std::sqrt(r * r - dy * dy));
        const double left = std::max(x0 - half, static_cast<double>(clip.x));
        const double right = std::min(x0 + half, static_cast<double>(clip.x + clip.w - 1));
        if (left > right) continue;
        SDL_Rect span = {static_cast<Sint16>(left), static_cast<Sint16>(row),
                         static_cast<Uint16>(right - left + 1), 1};
        SDL_FillRect(screen, &span, black);
    }
}
