// What a frame's drawing costs: the background floor alone, and one whole
// frame of a busy scene (two black holes on screen, 40 rotated sprites, ten
// chains, lightning and rails, enemies showing their hit overlay).
#include <benchmark/benchmark.h>

#include "assets/images.h"
#include "bench_world.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/startup.h"
#include "physics/spring.h"
#include "render/background.h"
#include "render/frame_draw.h"

namespace {

// Repeated so that a median can be taken on a busy machine.
const int DRAW_REPETITIONS = 5;

// Images the scene needs even if the tuning file did not provide them; the
// stand-ins are fixed art that is always there.
SDL_Surface* orFixed(SDL_Surface* image, SDL_Surface* standIn) {
    return image ? image : standIn;
}

Object* addBody(int type, float x, float y, float radius, SDL_Surface* sprite, float angle) {
    Object* o = new Object(10, radius, x, y, 0, 0, angle, 0, sprite, type, 500, 100);
    objects.push_back(o);
    drawables.push_back(o);
    return o;
}

struct BusyScene {
    std::list<Object*> hit;  // enemies whose overlay shows every frame

    BusyScene() {
        if (grapNumLinks <= 0) grapNumLinks = 8;
        shipSprite = loadImage("sprites/ship1.png");
        gHook = orFixed(gHook, mineSprite);
        spawnX = 1000;
        spawnY = 1000;
        difficulty = 1;
        assembleShip();
        ship->angle = 0.7f;
        leftGrapHook->x = ship->x + 160;
        leftGrapHook->y = ship->y - 90;
        numEnemies = 40;

        addBody(TYPE_BLACK_HOLE, 760, 850, 40, nullptr, 0);
        addBody(TYPE_BLACK_HOLE, 1250, 1150, 30, nullptr, 0);
        addBody(TYPE_PLANET, 1300, 820, 60, orFixed(planetSprite, shieldSprite), 0);

        SDL_Surface* enemyStandIn = loadImage("sprites/ship2.png");
        for (int i = 0; i < 40; i++) {
            const int kind = i % NUM_ENEMY_KINDS + 1;
            SDL_Surface* sprite = orFixed(enemySprites[kind - 1], enemyStandIn);
            Object* e = addBody(TYPE_ENEMY, 640 + (i % 8) * 95, 740 + (i / 8) * 110, 20, sprite,
                                0.15f * static_cast<float>(i + 1));
            e->enemyKind = kind;
            e->health = static_cast<float>(20 + 25 * i);
            if (i % 4 == 0) hit.push_back(e);
        }
        for (int i = 0; i < 10; i++) {
            SDL_Surface* node = orFixed(nodeSprite, mineSprite);
            Object* a = addBody(TYPE_NODE, 650 + 60 * i, 1180, 8, node, 0);
            Object* b = addBody(TYPE_NODE, 690 + 60 * i, 1260 - 8 * i, 8, node, 0);
            springs.push_back(new Spring(a, b, CHAIN_STIFFNESS, CHAIN_DAMPING));
        }
        Object* shooter = drawables.front();
        for (Object* o : drawables) {
            if (o->type == TYPE_ENEMY) shooter = o;
        }
        for (int i = 0; i < 3; i++) {
            Object* bolt = addBody(TYPE_LIGHTNING, 700 + 150 * i, 760, 4, nullSprite, 0);
            bolt->owner = shooter;
            Object* rail = addBody(TYPE_RAIL, 720 + 150 * i, 1240, 4, nullSprite, 0);
            rail->owner = shooter;
        }
        addBody(TYPE_BULLET, 900, 930, 4, nullSprite, 0);
        addBody(TYPE_SHREDDER, 950, 930, 6, shredder, 0);
        addBody(TYPE_BFG, 1000, 930, 10, bfgshot, 0);
        addBody(TYPE_MINE, 1050, 930, 15, mineSprite, 0.3f);
        Object* boom = addBody(TYPE_EXPLODING, 1100, 930, 25, mineSprite, 0);
        boom->health = 4.5f;
    }

    ~BusyScene() { disposeWorld(); }

    // What the passes before the drawing would have set again.
    void prepareFrame() {
        for (Object* e : hit) e->hitFlash = true;
        ship->flame->hidden = false;
    }
};

void BM_BackgroundFloor(benchmark::State& state) {
    startGame();
    camX = 613;
    camY = 377;
    for (auto _ : state) {
        SDL_FillRect(screen, nullptr, 0);
        drawBackground(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackgroundFloor)
    ->Repetitions(DRAW_REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One black hole of radius 50: a 300 x 300 lens square.
void BM_BlackHoleLens(benchmark::State& state) {
    startGame();
    Object* hole = addBody(TYPE_BLACK_HOLE, 400, 300, 50, nullptr, 0);
    camX = 0;
    camY = 0;
    SDL_FillRect(screen, nullptr, 0);
    drawBackground(screen);
    for (auto _ : state) {
        hole->draw(screen, 0, 0);
        benchmark::ClobberMemory();
    }
    disposeWorld();
}
BENCHMARK(BM_BlackHoleLens)
    ->Repetitions(DRAW_REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_BusyFrame(benchmark::State& state) {
    startGame();
    BusyScene scene;
    for (auto _ : state) {
        scene.prepareFrame();
        drawFrame(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BusyFrame)
    ->Repetitions(DRAW_REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
