/*
 * Builds and tears down the game state that benchmarks measure. buildLevel calls startGame itself,
 * and endBenchLevel must follow before the next buildLevel, which overwrites shipSprite without
 * freeing it. shippedMaps opens the list through GAME_DATA_DIR, so it needs no started game.
 */
#include "bench_world.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "assets/images.h"
#include "audio/sound.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/asset_loading.h"
#include "game/level.h"
#include "game/startup.h"
#include "game/title_screen.h"
#include "player/hooks.h"

void startGame() {
    static bool started = false;
    if (started) return;
    started = true;
    // The map and sprite paths used later are relative, so the folder changes before anything
    // loads.
    if (chdir(GAME_DATA_DIR) != 0) {
        perror("chdir");
        exit(1);
    }
    tethership::srand(1);
    startPlatform();
    loadSounds();
    loadImages();
    loadTuning();
    startThrustLoop();
}

double threadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<std::string> shippedMaps() {
    std::ifstream file(GAME_DATA_DIR "/maps/maplist");
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        for (const std::string& known : names) {
            if (known == name) return;
        }
        names.push_back(name);
    };
    for (const MapRecord& record : readMapList(file)) {
        add(record.name);
        add(record.bossName);
    }
    return names;
}

void buildLevel(const std::string& map) {
    startGame();
    // Seeded again per level, so the numbers drawn by earlier levels cannot alter this one.
    tethership::srand(1);
    gameOver = false;
    difficulty = BENCH_SHIP;
    // File names count from 1: BENCH_SHIP 1 gives sprites/ship2.png.
    snprintf(shipSpritePath, sizeof shipSpritePath, "sprites/ship%d.png", BENCH_SHIP + 1);
    shipSprite = loadImage(shipSpritePath);
    loadMapFile("maps/" + map);
    assembleShip();
    resetHookState();
}

void endBenchLevel() {
    disposeWorld();
    SDL_FreeSurface(shipSprite);
    shipSprite = nullptr;
    freeMapImages();
}
