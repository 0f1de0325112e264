/*
 * Makes test images, reads pixels back and compares screen areas with stored pictures. Every pixel
 * check goes through rgbAt, which turns a surface's own format into 0xRRGGBB, so surfaces of
 * different layouts can be compared. Images from makeImage are kept in a shared list that
 * RenderTest::TearDown frees, after the world's Objects are gone.
 */
#include "support/render_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/camera.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "render/background.h"
#include "support/test_world.h"

static std::vector<SDL_Surface*> madeImages;

SDL_Surface* makeImage(int w, int h, Uint32 rgba) {
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0x00FF0000, 0x0000FF00,
                                              0x000000FF, 0xFF000000);
    // SDL_FillRect writes the alpha value as it is instead of blending. 0xFF800040 splits into red
    // FF, green 80, blue 00 and alpha 40.
    SDL_FillRect(image, nullptr,
                 SDL_MapRGBA(image->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF,
                             rgba & 0xFF));
    madeImages.push_back(image);
    return image;
}

void setPixel(SDL_Surface* image, int x, int y, Uint32 rgba) {
    SDL_Rect dot = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    // SDL clips the fill, so a dot outside the image changes nothing.
    SDL_FillRect(image, &dot,
                 SDL_MapRGBA(image->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF,
                             rgba & 0xFF));
}

Uint32 rgbAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    // Rows may be padded, so the step from one to the next is pitch in bytes, not width times
    // pixel size.
    const Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    const int bpp = surface->format->BytesPerPixel;
    Uint32 value = 0;
    // The drawn copies have 4 bytes a pixel, while SDL 1.2 saves them as 24-bit BMP files, so
    // loaded goldens take the 3-byte branch. Bytes 10 20 30 (hex) give 0x302010 there, lowest byte
    // first. Other depths are not read and leave value at 0.
    if (bpp == 4) {
        value = reinterpret_cast<const Uint32*>(row)[x];
    } else if (bpp == 3) {
        const Uint8* p = row + 3 * x;
        value = p[0] | (p[1] << 8) | (p[2] << 16);
    }
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

std::vector<Uint32> pixelsOf(SDL_Surface* surface, SDL_Rect area) {
    std::vector<Uint32> pixels;
    // rgbAt checks no bounds, so the area is tested here. The test is marked as failed and the
    // caller gets an empty list.
    if (area.x < 0 || area.y < 0 || area.x + area.w > surface->w || area.y + area.h > surface->h) {
        ADD_FAILURE() << "area beyond the surface";
        return pixels;
    }
    for (int y = area.y; y < area.y + area.h; y++) {
        for (int x = area.x; x < area.x + area.w; x++) pixels.push_back(rgbAt(surface, x, y));
    }
    return pixels;
}

std::vector<Uint32> pixelsOf(SDL_Surface* surface) {
    SDL_Rect all = {0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)};
    return pixelsOf(surface, all);
}

int countColour(SDL_Surface* surface, SDL_Rect area, Uint32 rgb) {
    int count = 0;
    for (Uint32 p : pixelsOf(surface, area)) count += p == rgb;
    return count;
}

int countLit(SDL_Surface* surface, SDL_Rect area) {
    // Counts by complement: a 10 by 10 area with 30 black pixels gives 70.
    return area.w * area.h - countColour(surface, area, 0);
}

SDL_Rect wholeScreen() {
    return {0, 0, 800, 600};
}

static std::string goldenPath(const std::string& name) {
    return std::string(GAME_DATA_DIR) + "/../tests/render/golden/" + name + ".bmp";
}

// The area copied into a surface of its own, the way it is stored.
static SDL_Surface* cut(SDL_Surface* screen, SDL_Rect area) {
    // No alpha mask here: the picture holds only colour, and its top left corner becomes (0, 0),
    // as in the golden file.
    SDL_Surface* copy =
        SDL_CreateRGBSurface(0, area.w, area.h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    SDL_BlitSurface(screen, &area, copy, nullptr);
    return copy;
}

testing::AssertionResult matchesGolden(SDL_Surface* screen, SDL_Rect area,
                                       const std::string& name) {
    const std::string path = goldenPath(name);
    SDL_Surface* drawn = cut(screen, area);
    // The variable only has to exist, whatever its value. This path returns before any comparison,
    // so it succeeds whenever the file can be written.
    if (getenv("TETHERSHIP_UPDATE_GOLDENS")) {
        const bool saved = SDL_SaveBMP(drawn, path.c_str()) == 0;
        SDL_FreeSurface(drawn);
        if (!saved) return testing::AssertionFailure() << "cannot write " << path;
        return testing::AssertionSuccess() << "rewrote " << path;
    }
    SDL_Surface* golden = SDL_LoadBMP(path.c_str());
    if (!golden) {
        SDL_FreeSurface(drawn);
        return testing::AssertionFailure()
               << "no golden picture " << path << " (see tests/render/golden/README.md)";
    }
    int differences = 0;
    std::string first;
    if (golden->w != drawn->w || golden->h != drawn->h) {
        // -1 marks a size mismatch, which is kept apart from a pixel count and skips the pixel
        // loop.
        differences = -1;
    } else {
        for (int y = 0; y < drawn->h; y++) {
            for (int x = 0; x < drawn->w; x++) {
                const Uint32 want = rgbAt(golden, x, y);
                const Uint32 got = rgbAt(drawn, x, y);
                if (want == got) continue;
                // Only the first mismatch in row order is described; the later ones are just
                // counted.
                if (differences++ == 0) {
                    char text[96];
                    snprintf(text, sizeof text, "first at (%d, %d): %06X instead of %06X", x, y,
                             got, want);
                    first = text;
                }
            }
        }
    }
    SDL_FreeSurface(golden);
    if (differences == 0) {
        SDL_FreeSurface(drawn);
        return testing::AssertionSuccess();
    }
    char exe[4096];
    // readlink adds no terminating zero, so the string is built from the length n.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string actual = n > 0 ? std::string(exe, n) : std::string("/tmp/x");
    // /build/render_tests and the name ship give /build/ship.actual.bmp; without a readable link
    // the picture goes to /tmp.
    actual = actual.substr(0, actual.rfind('/')) + "/" + name + ".actual.bmp";
    SDL_SaveBMP(drawn, actual.c_str());
    SDL_FreeSurface(drawn);
    if (differences < 0) {
        return testing::AssertionFailure() << name << ": size differs from the golden picture";
    }
    return testing::AssertionFailure() << name << ": " << differences << " pixels differ, " << first
                                       << "; drawn picture in " << actual;
}

void RenderTest::SetUp() {
    // The base set-up comes first: it starts the platform, and the screen is filled below.
    HeadlessGame::SetUp();
    setTestTuning();
    camX = 0;
    camY = 0;
    SDL_FillRect(screen, nullptr, 0);
}

void RenderTest::TearDown() {
    // Objects may still point at these images as sprites, so the world is disposed of before the
    // images are freed.
    HeadlessGame::TearDown();
    for (SDL_Surface* image : madeImages) SDL_FreeSurface(image);
    // Without this the next test in the same process would free the same surfaces again.
    madeImages.clear();
    // The images just freed may have been background layers.
    forgetBackground();
}

Object* RenderTest::add(int type, float x, float y, float radius, SDL_Surface* sprite,
                        float angle) {
    // Mass 10, no velocity and health 100. The Object joins none of the mass lists.
    Object* o = new Object(10, radius, x, y, 0, 0, angle, 0, sprite, type, 0, 100);
    objects.push_back(o);
    drawables.push_back(o);
    return o;
}
