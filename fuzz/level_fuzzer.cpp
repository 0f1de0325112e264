// Plays whole levels of arbitrary maps: the game's own start-up in the game
// data folder (dummy video and audio drivers, real images, sounds and tuning
// file), then for each input the level set-up's map loader on a file holding
// the input, the ship's assembly and the game's frames: LEVEL_FRAMES frames of
// 50 ms (50 steps each, 300 in all) with a scripted pilot at the keys and the
// mouse, each frame drawn onto the off-screen dummy screen. Then the level is
// ended as the game ends it.
//
// Besides crashes and sanitizer reports it aborts when any position or
// velocity of the world stops being a finite number.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "assets/images.h"
#include "audio/sound.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/asset_loading.h"
#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "game/startup.h"
#include "fuzz_support.h"
#include "physics/torus.h"
#include "player/controls.h"
#include "player/hooks.h"

namespace {

// 300 steps in frames of 50 ms: few draws, which cost the most under the
// sanitizers, and many steps.
const int LEVEL_FRAMES = 6;
const Uint32 FRAME_MS = 50;

// Holds a course of arrow keys that turns every frame, sweeps the pointer
// round the screen, launches a hook every second frame and lets go every
// fifth. The music counts as playing, so no track is ever started.
class Pilot : public FrameInput {
public:
    int frame = 0;
    Uint32 ticks = 1000;
    Uint8 keys[SDLK_LAST] = {};

    unsigned seed() override { return 1; }
    Uint32 getTicks() override { return ticks; }
    int playingMusic() override { return 1; }
    Uint8* getKeyState() override { return keys; }

    void pumpEvents() override {
        static const SDLKey COURSE[] = {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_e};
        memset(keys, 0, sizeof keys);
        keys[COURSE[frame % 5]] = 1;
        if (frame % 2) keys[SDLK_w] = 1;
        queued = 0;
        handedOut = 0;
        const Uint16 px = static_cast<Uint16>((frame * 173) % 800);
        const Uint16 py = static_cast<Uint16>((frame * 97) % 600);
        SDL_Event& motion = queue[queued++];
        memset(&motion, 0, sizeof motion);
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = px;
        motion.motion.y = py;
        if (frame % 2 == 0) button(SDL_BUTTON_LEFT, px, py);
        if (frame % 5 == 4) button(SDL_BUTTON_RIGHT, px, py);
    }

    int pollEvent(SDL_Event* event) override {
        if (handedOut >= queued) return 0;
        *event = queue[handedOut++];
        return 1;
    }

private:
    SDL_Event queue[4];
    int queued = 0;
    int handedOut = 0;

    void button(int which, Uint16 x, Uint16 y) {
        SDL_Event& event = queue[queued++];
        memset(&event, 0, sizeof event);
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        event.button.button = static_cast<Uint8>(which);
        event.button.x = x;
        event.button.y = y;
    }
};

Pilot pilot;
std::string mapFile;

bool finite(const Object* o) {
    return std::isfinite(o->x) && std::isfinite(o->y) && std::isfinite(o->vx) &&
           std::isfinite(o->vy);
}

void checkWorld(int frame) {
    for (const std::list<Object*>* list : {&objects, &drawables, &dynamicMasses}) {
        for (const Object* o : *list) {
            if (finite(o)) continue;
            fprintf(stderr,
                    "level fuzz: frame %d: object of type %d at (%g, %g) moving (%g, %g): a "
                    "position or velocity is not a finite number\n",
                    frame, o->type, o->x, o->y, o->vx, o->vy);
            abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (chdir(GAME_DATA_DIR) != 0) {
        perror(GAME_DATA_DIR);
        abort();
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The level set-up prints a warning line for every bad map: not here.
    if (!freopen("/dev/null", "w", stdout)) abort();
    setFrameInput(&pilot);
    tethership::srand(1);
    startPlatform();
    loadSounds();
    loadImages();
    loadTuning();
    startThrustLoop();
    mapFile = "/tmp/tethership-level-fuzz-" + std::to_string(getpid()) + ".map";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file(mapFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Every input starts from the same run state: a fresh run's world size,
    // random source, background, pointer and start (a map without a spawn
    // line starts where the run's first map puts the ship, not where an
    // earlier input put it); the ship depends on the input.
    tethership::srand(1);
    spawnSet = false;
    worldW = 2000;
    worldH = 2000;
    backx = 0;
    backy = 0;
    pointerX = 400;
    pointerY = 300;
    pilot.frame = 0;
    difficulty = static_cast<int>(size % 3);
    snprintf(shipSpritePath, sizeof shipSpritePath, "sprites/ship%d.png", difficulty + 1);

    // The level as startLevel and playLevel make it.
    gameOver = false;
    bossLevel = false;
    shipSprite = loadImage(shipSpritePath);
    loadMapFile(mapFile);
    assembleShip();
    resetFrameLoop();
    resetHookState();
    checkWorld(0);
    for (int frame = 1; frame <= LEVEL_FRAMES; frame++) {
        pilot.ticks += FRAME_MS;
        const FrameResult result = runFrame();
        checkWorld(frame);
        pilot.frame++;
        if (result != FRAME_CONTINUE) break;
    }
    endLevel();
    return 0;
}
