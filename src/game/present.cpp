/*
 * Opens the screen at a chosen scale, shows each picture and maps the mouse back to picture
 * coordinates. Scaling takes one of two ways: sdl12-compat is told through the environment to
 * enlarge the window, or the game draws into a small surface of its own that is enlarged into the
 * window at each flip. Only the second way sets video and raises presentScale, and the other
 * functions go by these two. prepareScaling has to run before SDL_Init, openScreen after it.
 */
#include "game/present.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/screen_size.h"
#include "game/startup.h"
#include "game/volume.h"

int presentScale = 1;

namespace {

// The window's own surface when the game scales the picture, else null.
SDL_Surface* video = nullptr;

}  // namespace

bool sdl12Compat() {
    // Asks the library loaded at run time, not the headers. sdl12-compat reports patch levels from
    // 50 up, which classic SDL 1.2 stayed below.
    const SDL_version* linked = SDL_Linked_Version();
    return linked->major == 1 && linked->minor == 2 && linked->patch >= 50;
}

void prepareScaling(int scale) {
    if (scale <= 1 || !sdl12Compat()) return;
    char factor[16];
    snprintf(factor, sizeof factor, "%d", scale);
    // The last argument replaces a value that the environment already holds.
    setenv("SDL12COMPAT_WINDOW_SCALING", factor, 1);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 1);
}

int largestScaleThatFits(int width, int height) {
    // Scale 1 is never tested, so it is also the answer for a smaller desktop. For 2560x1440,
    // scale 2 needs 1600x1200 and fits, while 3 needs 2400x1800 and does not, so the result is 2.
    int scale = 1;
    while (SCREEN_WIDTH * (scale + 1) <= width && SCREEN_HEIGHT * (scale + 1) <= height) scale++;
    return scale;
}

SDL_Surface* openScreen(int scale, Uint32 flags) {
    video = nullptr;
    presentScale = 1;
    if (scale <= 1 || sdl12Compat())
        return SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, flags);
    video = SDL_SetVideoMode(SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, 32, flags);
    if (!video) return nullptr;
    // The picture takes over the window's colour masks, which lets scalePicture copy pixels as
    // plain 32-bit values without converting them.
    const SDL_PixelFormat* f = video->format;
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32,
                                                f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!picture) return nullptr;
    presentScale = scale;
    return picture;
}

void scalePicture(SDL_Surface* from, SDL_Surface* to, int n) {
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    for (int y = 0; y < from->h; y++) {
        const Uint32* in =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(from->pixels) + y * from->pitch);
        // Row y fills n rows from y * n on: with n = 3, row 2 becomes rows 6, 7 and 8.
        Uint8* firstRow = static_cast<Uint8*>(to->pixels) + y * n * to->pitch;
        Uint32* out = reinterpret_cast<Uint32*>(firstRow);
        for (int x = 0; x < from->w; x++) {
            for (int k = 0; k < n; k++) *out++ = in[x];
        }
        // Only the first of the n rows is built pixel by pixel; the others are copies of it. The
        // length covers the enlarged pixels, not the padding that pitch may add.
        for (int k = 1; k < n; k++) memcpy(firstRow + k * to->pitch, firstRow, from->w * n * 4);
    }
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
}

// The rows of screen inside area, as they are in memory.
static std::vector<Uint8> copyArea(SDL_Surface* surface, const SDL_Rect& area) {
    const int bytes = surface->format->BytesPerPixel;
    // Rows are packed without the surface's padding. Nothing is clipped, so area must lie wholly
    // inside the surface.
    std::vector<Uint8> rows(static_cast<size_t>(area.w) * area.h * bytes);
    SDL_LockSurface(surface);
    for (int y = 0; y < area.h; y++) {
        memcpy(
            &rows[static_cast<size_t>(y) * area.w * bytes],
            static_cast<Uint8*>(surface->pixels) + (area.y + y) * surface->pitch + area.x * bytes,
            static_cast<size_t>(area.w) * bytes);
    }
    SDL_UnlockSurface(surface);
    return rows;
}

// The reverse of copyArea; it needs the same area and pixel size that the rows were copied with.
static void putArea(SDL_Surface* surface, const SDL_Rect& area, const std::vector<Uint8>& rows) {
    const int bytes = surface->format->BytesPerPixel;
    SDL_LockSurface(surface);
    for (int y = 0; y < area.h; y++) {
        memcpy(
            static_cast<Uint8*>(surface->pixels) + (area.y + y) * surface->pitch + area.x * bytes,
            &rows[static_cast<size_t>(y) * area.w * bytes], static_cast<size_t>(area.w) * bytes);
    }
    SDL_UnlockSurface(surface);
}

void presentScreen() {
    // The sign goes over the picture for the flip only: a picture shown
    // again (the pause, the end screens) must not keep it.
    const bool sign = volumeSignDue(SDL_GetTicks());
    const SDL_Rect area = volumeSignArea();
    std::vector<Uint8> under;
    if (sign) {
        // Must come before the sign is drawn, or the sign itself would be saved and put back.
        under = copyArea(screen, area);
        drawVolumeSign(screen);
    }
    if (video) {
        scalePicture(screen, video, presentScale);
        SDL_Flip(video);
    } else {
        SDL_Flip(screen);
    }
    if (sign) putArea(screen, area, under);
}

void mapPointerToPicture(SDL_Event* event) {
    // Also covers sdl12-compat, where presentScale stays 1.
    if (presentScale <= 1) return;
    switch (event->type) {
        case SDL_MOUSEMOTION:
            // Whole-number division sends each block of window pixels to its picture pixel: at
            // scale 3, 2397 to 2399 all give 799.
            event->motion.x = static_cast<Uint16>(event->motion.x / presentScale);
            event->motion.y = static_cast<Uint16>(event->motion.y / presentScale);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event->button.x = static_cast<Uint16>(event->button.x / presentScale);
            event->button.y = static_cast<Uint16>(event->button.y / presentScale);
            break;
        default:
            break;
    }
}
