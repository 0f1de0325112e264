/*
 * Gives the fuzz targets images built in memory, a dummy-driver screen and a tuning text.
 * loadTinyImage passes ordinary paths to makeTinyImage without opening them, and each call returns
 * a new surface. Image failures come back as null, while a failed video start aborts the process.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "game/startup.h"

SDL_Surface* makeTinyImage(int w, int h) {
    // Red sits in the lowest byte and alpha in the highest, so 0xff4080c0 below is opaque with red
    // c0, green 80 and blue 40.
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00,
                                              0x00ff0000, 0xff000000);
    if (!image) return nullptr;
    Uint32* pixels = static_cast<Uint32*>(image->pixels);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // An opaque disc-like middle on a transparent border.
            const bool inside = x > 0 && y > 0 && x < w - 1 && y < h - 1;
            // The pitch is in bytes and a pixel takes 4, hence the division. A 6 x 4 image gets 4
            // x 2 opaque pixels; a side of 2 or less leaves none.
            pixels[y * (image->pitch / 4) + x] = inside ? 0xff4080c0u : 0x00000000u;
        }
    }
    return image;
}

SDL_Surface* loadTinyImage(const char* path) {
    if (path[0] == '#') {
        SDL_SetError("Couldn't open %s", path);
        return nullptr;
    }
    return makeTinyImage(6, 4);
}

void startHeadlessVideo() {
    static bool started = false;
    if (started) return;
    started = true;
    // The final 1 replaces a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        abort();
    }
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0);
    if (!screen) {
        fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        abort();
    }
}

// No image name here starts with '#', so loadTinyImage does not refuse any of them.
const char* const VALID_TUNING =
    "ship 20 10 0.6 0.012 0.005 500\n"
    "mine 32 5 50\n"
    "enemy1t 20 20 t1\n"
    "enemy2t1 24 14 t2\n"
    "enemy2t2 24 34 t3\n"
    "enemy3t 22 22 t4\n"
    "enemy1 20 10 0.4 0.01 0.03 800 200 e1\n"
    "enemy2 24 15 0.4 0.01 0.03 900 300 e2\n"
    "enemy3 22 20 0.4 0.01 0.03 1000 400 e3\n"
    "enemy4 22 15 0.4 0.01 0.03 700 300 e4\n"
    "enemy5 20 12 0.4 0.01 0.03 2000 250 e5\n"
    "enemy6 22 15 0.4 0.01 0.03 1200 300 e6\n"
    "enemy7 24 18 0.4 0.01 0.03 1400 350 e7\n"
    "enemy8 26 20 0.4 0.01 0.03 2500 400 e8\n"
    "enemy9 22 15 0.4 0.01 0.03 1000 300 e9\n"
    "enemy10 18 8 0.4 0.01 0.03 1000 150 e10\n"
    "enemy11 20 10 0.4 0.01 0.03 500 200 e11\n"
    "enemy12 40 60 0.4 0.02 0.03 3000 1500 e12\n"
    "hook 6 2 1.5 350 8 400 hook\n"
    "node 8 100 0 0 0 0 node\n"
    "planet 100 planet\n"
    "sun 100 sun\n"
    "blackhole 50\n";
