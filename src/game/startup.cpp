#include "game/startup.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "assets/images.h"
#include "audio/mix_limiter.h"
#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/fpu.h"
#include "core/random.h"
#include "game/asset_loading.h"
#include "game/frame_input.h"
#include "game/frame_pacing.h"
#include "game/level.h"
#include "game/options.h"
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

void startPlatform() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        printf("Unable to init SDL: %s\n", SDL_GetError());
        exit(1);
    }
    atexit(SDL_Quit);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0) {
        puts("Unable to open audio!");
        exit(1);
    }
    Mix_AllocateChannels(NUM_MIX_CHANNELS);
    Mix_GroupChannels(4, 20, shot1Tag);
    Mix_GroupChannels(21, 32, collideTag);
    Mix_GroupChannels(33, 40, explodeTag);
    startMixLimiter();
    nameWindow();
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, options.window ? 0 : SDL_FULLSCREEN);
    if (!screen) {
        printf("Unable to set %dx%d video: %s\n", SCREEN_WIDTH, SCREEN_HEIGHT, SDL_GetError());
        exit(1);
    }
    watchWindowLoss();
}

void startThrustLoop() {
    thrustChannel = 0;
    Mix_Volume(0, 40);
    const int channel = playOnChannel(thrustChannel, thrustSFX, -1);
    // Without a thrust sound the mixer returns -1, and pausing or resuming
    // channel -1 would pause or resume every channel; keep the reserved
    // channel 0 instead, which then plays nothing.
    if (channel != -1) thrustChannel = channel;
    Mix_Pause(thrustChannel);
}

int SDL_main(int argc, char** argv) {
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
    loadSounds();
    loadImages();
    loadTuning();
    startThrustLoop();
    bossLevel = false;
    levelCycle();
    return 0;
}
