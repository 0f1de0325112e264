/*
 * Fills the global sound, music and image variables from files at fixed relative paths. Numbered
 * families are loaded in loops that build each path in a local buffer, with the counter used as it
 * is or shifted by one to match the file names. The loaded pointers are stored without being
 * tested here.
 */
#include "game/asset_loading.h"

#include <SDL/SDL_mixer.h>

#include <cstdio>

#include "assets/images.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "render/background.h"

// The final 1 makes the mixer close the opened file once it is read, so nothing is left to close
// here. A file that can't be opened gives a null chunk.
static Mix_Chunk* loadSound(const char* path) {
    return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
}

void loadSounds() {
    char path[64];
    for (int i = 0; i < NUM_MUSIC_TRACKS; i++) {
        // The files count from 1 and the array from 0: track1.ogg becomes musicTracks[0].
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
        // Index and digit agree, so main/7.png lands in digits[7].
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
    pausedImage = loadAlphaImage("main/paused.png");
    for (int i = 0; i < 3; i++) {
        snprintf(path, sizeof path, "worldsprites/space%d.png", i + 1);
        spaceLayers[i] = loadAlphaImage(path);
    }
    // The fourth layer stays out of the loop because it alone goes through the opaque loader.
    spaceLayers[3] = loadOpaqueImage("worldsprites/space4.png");
    // Entry i belongs to spaceLayers[i], so a layer added or moved needs its factor changed with
    // it.
    layerFactors[0] = 1.5f;
    layerFactors[1] = 3.0f;
    layerFactors[2] = 5.0f;
    layerFactors[3] = 8.0f;
    forgetBackground();
    cursorImage = loadImage("main/cursor.png");
    // The size comes from the surface itself, so these two lines must follow a successful load of
    // cursorImage.
    cursorW = cursorImage->w;
    cursorH = cursorImage->h;
    SDL_ShowCursor(SDL_DISABLE);
    chainImage = loadImage("effects/gChain.png");
    radarImage = loadAlphaImage("main/radar.png");
}
