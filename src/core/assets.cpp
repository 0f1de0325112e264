/*
 * Loads the pictures, music and sound effects of the game into global pointers. loadImages goes
 * through small helpers that load a file, convert or scale it and free the surface they started
 * from; loadSounds fills the audio globals. A picture that cannot be loaded ends the program,
 * while music or a sound that cannot be loaded leaves a null pointer. The conversions use the
 * display's pixel format, so the video mode must be set before loadImages runs.
 */
#include "core/assets.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_rotozoom.h>

#include <cstdio>
#include <cstdlib>

#include "audio/music.h"
#include "audio/sound.h"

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

// Takes over image: the surface is freed here, so the caller must go on with the returned one.
// SDL_DisplayFormatAlpha makes a new surface that keeps the per-pixel alpha.
SDL_Surface* convertAlpha(SDL_Surface* image) {
    SDL_SetAlpha(image, SDL_SRCALPHA | SDL_RLEACCEL, 255);
    SDL_Surface* converted = SDL_DisplayFormatAlpha(image);
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* loadAlphaImage(const char* path) { return convertAlpha(loadImage(path)); }

SDL_Surface* loadOpaqueImage(const char* path) {
    SDL_Surface* image = loadImage(path);
    // Unlike convertAlpha, this yields a surface without an alpha channel.
    SDL_Surface* converted = SDL_DisplayFormat(image);
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* loadScaledImage(const char* path, double zoomX, double zoomY) {
    SDL_Surface* image = loadImage(path);
    // The last argument turns smoothing on. Factors of 0.1 and 0.16 make a 100 by 100 picture 10
    // by 16.
    SDL_Surface* scaled = zoomSurface(image, zoomX, zoomY, 1);
    SDL_FreeSurface(image);
    return scaled;
}

static Mix_Chunk* loadSound(const char* path) {
    // The 1 makes the mixer close the file once it is read, so there is no handle to free here.
    return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
}

// Mix_OpenAudio must have run, since sounds are converted to the device's format as they load.
// Tracks count from 1 on disk and from 0 in the array: musicTracks[0] is "music/track1.ogg".
void loadSounds() {
    char path[64];
    for (int i = 0; i < NUM_MUSIC_TRACKS; i++) {
        snprintf(path, sizeof path, "music/track%d.ogg", i + 1);
        musicTracks[i] = Mix_LoadMUS(path);
    }
    shot1SFX = loadSound("sounds/QVmachinesgunshot.wav");
    grappleSFX = loadSound("sounds/QVGrapple.wav");
    collideSFX = loadSound("sounds/QVCollide.wav");
    thrustSFX = loadSound("sounds/QVThrust.wav");
    bfgSFX = loadSound("sounds/QVBfg.wav");
    explodeSFX = loadSound("sounds/QVexplode.wav");
    lightningSFX = loadSound("sounds/QVlightning.wav");
}

void loadImages() {
    char path[64];
    for (int i = 0; i < 10; i++) {
        snprintf(path, sizeof path, "main/%d.png", i);
        digits[i] = loadAlphaImage(path);
    }
    hudImage = loadAlphaImage("main/HUD.png");
    nullSprite = loadAlphaImage("sprites/null.png");
    for (int i = 0; i < 3; i++) {
        snprintf(path, sizeof path, "effects/flame%d.png", i + 1);
        flames[i] = loadScaledImage(path, 0.1, 0.16);
    }
    for (int i = 0; i < 10; i++) {
        snprintf(path, sizeof path, "effects/bfgflame%d.png", i);
        bfgflames[i] = loadImage(path);
    }
    for (int i = 0; i < 10; i++) {
        snprintf(path, sizeof path, "effects/explosion%d.png", i);
        explosions[i] = loadImage(path);
    }
    shredder = loadScaledImage("effects/shredder.png", 0.1, 0.1);
    bfgshot = loadImage("effects/bfg.png");
    mineSprite = loadImage("effects/mine.png");
    shieldSprite = loadAlphaImage("effects/forcefield.png");
    gameOverImage = loadAlphaImage("main/gameover.png");
    victoryImage = loadAlphaImage("main/victory.png");
    for (int i = 0; i < 3; i++) {
        snprintf(path, sizeof path, "worldsprites/space%d.png", i + 1);
        spaceLayers[i] = loadAlphaImage(path);
    }
    // Unlike the three layers before it, this one is converted without alpha, so it covers
    // whatever is drawn beneath it.
    spaceLayers[3] = loadOpaqueImage("worldsprites/space4.png");
    layerFactors[0] = 1.5f;
    layerFactors[1] = 3.0f;
    layerFactors[2] = 5.0f;
    layerFactors[3] = 8.0f;
    cursorImage = loadImage("main/cursor.png");
    cursorW = cursorImage->w;
    cursorH = cursorImage->h;
    SDL_ShowCursor(SDL_DISABLE);
    chainImage = loadImage("effects/gChain.png");
    radarImage = loadAlphaImage("main/radar.png");
}
