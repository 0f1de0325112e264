#include "game/startup.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "assets/images.h"
#include "audio/mix_limiter.h"
#include "audio/sound.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/fpu.h"
#include "core/random.h"
#include "game/asset_loading.h"
#include "game/frame_input.h"
#include "game/frame_pacing.h"
#include "game/level.h"
#include "game/gamepad.h"
#include "game/options.h"
#include "game/present.h"
#include "game/quit_watch.h"
#include "game/settings_file.h"
#include "game/volume.h"
#include "game/window_loss.h"

SDL_Surface* screen = nullptr;

static const int NUM_MIX_CHANNELS = 64;

// The window's title and icon, for task bars and window lists. SDL takes the
// icon only before the video mode is set. The icon is a nicety: without its
// file the game plays on without one.
static void nameWindow() {
    SDL_WM_SetCaption("Tethership", "Tethership");
    // Kept for the whole run: some SDL versions keep the surface, not a copy.
    static SDL_Surface* icon = IMG_Load("main/icon.png");
    if (icon) SDL_WM_SetIcon(icon, nullptr);
}

// Opens the mixer and lays out its channels; without a device, says so
// (the line on standard output) and how to play without sound, and exits 1.
static void startSound() {
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0) {
        puts("Unable to open audio!");
        fflush(stdout);
        fprintf(stderr,
                "tethership: no sound device could be opened (%s).\n"
                "To play without sound, start it with --no-sound: tethership --no-sound\n",
                SDL_GetError());
        exit(1);
    }
    Mix_AllocateChannels(NUM_MIX_CHANNELS);
    Mix_GroupChannels(4, 20, shot1Tag);
    Mix_GroupChannels(21, 32, collideTag);
    Mix_GroupChannels(33, 40, explodeTag);
    startMixLimiter();
    startVolumes(options.effectsVolume, options.musicVolume);
}

void startPlatform() {
    soundEnabled = options.sound;
    // A scale asked for by number is known before SDL starts, which
    // sdl12-compat needs; auto needs the desktop's size from SDL.
    int scale = options.scale;
    if (!options.scaleAuto) prepareScaling(scale);
    // Without sound not even SDL's audio part starts.
    const Uint32 parts = SDL_INIT_TIMER | SDL_INIT_VIDEO | (soundEnabled ? SDL_INIT_AUDIO : 0);
    if (SDL_Init(parts) < 0) {
        printf("Unable to init SDL: %s\n", SDL_GetError());
        exit(1);
    }
    atexit(SDL_Quit);
    watchQuit();
    if (soundEnabled) startSound();
    if (options.scaleAuto) {
        const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
        scale = desktop ? largestScaleThatFits(desktop->current_w, desktop->current_h) : 1;
        prepareScaling(scale);
    }
    nameWindow();
    // A scaled picture is always shown in a window: full screen would change
    // the screen's mode under classic SDL 1.2.
    screen = openScreen(scale, options.window || scale > 1 ? 0 : SDL_FULLSCREEN);
    if (!screen) {
        printf("Unable to set %dx%d video: %s\n", SCREEN_WIDTH, SCREEN_HEIGHT, SDL_GetError());
        exit(1);
    }
    mapDrawTarget = screen;
    watchWindowLoss();
    startGamepad(options.pad);
}

void startThrustLoop() {
    thrustChannel = 0;
    if (!soundEnabled) return;
    Mix_Volume(0, 40);
    const int channel = playOnChannel(thrustChannel, thrustSFX, -1);
    // Without a thrust sound the mixer returns -1, and pausing or resuming
    // channel -1 would pause or resume every channel; keep the reserved
    // channel 0 instead, which then plays nothing.
    if (channel != -1) thrustChannel = channel;
    Mix_Pause(thrustChannel);
}

int SDL_main(int argc, char** argv) {
    readSettingsFile(&options, stderr);
    switch (parseOptions(argc, argv, &options, stdout, stderr)) {
        case OPTIONS_PLAY:
            break;
        case OPTIONS_DONE:
            return 0;
        case OPTIONS_INVALID:
            return 2;
    }
    framePacing = options.framePacing;
    if (!options.map.empty() && !prepareDirectStart(options.map, options.ship, stderr)) return 2;
    setFpuPrecision();
    tethership::srand(frameInput().seed());
    startPlatform();
    if (soundEnabled) loadSounds();
    loadImages();
    loadTuning();
    startThrustLoop();
    bossLevel = false;
    levelCycle();
    return 0;
}
