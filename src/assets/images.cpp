/*
 * Defines the shared image surfaces, which start out null, and turns image files into surfaces
 * ready to blit. The loaders all start with loadImage, which ends the program on failure, so the
 * steps after it need no null check on their source. Those later steps can still return null. The
 * screen-format conversions need a video mode to be set first.
 */
#include "assets/images.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <cstdio>
#include <cstdlib>

SDL_Surface* digits[10] = {};
SDL_Surface* hudImage = nullptr;
SDL_Surface* nullSprite = nullptr;
SDL_Surface* flames[3] = {};
SDL_Surface* bfgflames[10] = {};
SDL_Surface* explosions[10] = {};
SDL_Surface* shredder = nullptr;
SDL_Surface* bfgshot = nullptr;
SDL_Surface* mineSprite = nullptr;
SDL_Surface* shieldSprite = nullptr;
SDL_Surface* gameOverImage = nullptr;
SDL_Surface* victoryImage = nullptr;
SDL_Surface* pausedImage = nullptr;
SDL_Surface* spaceLayers[4] = {};
float layerFactors[4] = {1.5f, 3.0f, 5.0f, 8.0f};
SDL_Surface* cursorImage = nullptr;
int cursorW = 0;
int cursorH = 0;
SDL_Surface* chainImage = nullptr;
SDL_Surface* radarImage = nullptr;

SDL_Surface* loadImage(const char* path) {
    SDL_Surface* image = IMG_Load(path);
    if (!image) {
        printf("Unable to load image %s: %s\n", path, SDL_GetError());
        exit(1);
    }
    return image;
}

// The flags are set before the conversion because the converted copy takes them over. The original
// is freed even when the conversion fails, so a null result leaves the caller nothing to keep or
// free.
SDL_Surface* convertAlpha(SDL_Surface* image) {
    SDL_SetAlpha(image, SDL_SRCALPHA | SDL_RLEACCEL, 255);
    SDL_Surface* converted = SDL_DisplayFormatAlpha(image);
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* loadAlphaImage(const char* path) {
    return convertAlpha(loadImage(path));
}

SDL_Surface* loadOpaqueImage(const char* path) {
    SDL_Surface* image = loadImage(path);
    SDL_Surface* converted = SDL_DisplayFormat(image);
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* loadScaledImage(const char* path, double zoomX, double zoomY) {
    SDL_Surface* image = loadImage(path);
    SDL_Surface* scaled = zoomExactly(image, zoomX, zoomY, 1);
    SDL_FreeSurface(image);
    return scaled;
}

// The source image stays the caller's to free.
SDL_Surface* zoomExactly(SDL_Surface* image, double zoomX, double zoomY, int smooth) {
    SDL_Surface* zoomed = zoomSurface(image, zoomX, zoomY, smooth);
    if (!zoomed || zoomed->format->BitsPerPixel != 32) return zoomed;
    // A surface over the same pixels with the size the height field gives,
    // copied: the copy owns exactly those rows, the same pixels either way.
    const SDL_PixelFormat* f = zoomed->format;
    // The view borrows zoomed's pixels, so zoomed must live until the copy is made; freeing the
    // view leaves them alone.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceFrom(zoomed->pixels, zoomed->w, zoomed->h, 32, zoomed->pitch, f->Rmask,
                                 f->Gmask, f->Bmask, f->Amask);
    SDL_Surface* copy = view ? SDL_ConvertSurface(view, view->format, SDL_SWSURFACE) : nullptr;
    if (view) SDL_FreeSurface(view);
    // Without a copy the zoomed surface still serves, spare rows included.
    if (!copy) return zoomed;
    SDL_FreeSurface(zoomed);
    return copy;
}
