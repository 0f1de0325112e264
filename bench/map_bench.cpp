// The shipped maps, loaded as the level set-up loads them: one frame draw on
// each map's opening frame, one 1 ms step from each map's opening, and whole
// level frames (17 steps and a draw, as a 60 Hz display asks for) played by a
// scripted pilot.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_world.h"
#include "core/camera.h"
#include "core/world_lists.h"
#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "physics/cleanup.h"
#include "player/controls.h"
#include "render/background.h"
#include "render/frame_draw.h"

namespace {

// The opening frame: the first frame of a level takes no step (no time has
// passed yet), so it draws the world exactly as the map built it. Each
// iteration also draws the background floor alone (the screen cleared and the
// four layers, at the same camera) just before, and the two are timed apart:
// the ratio of frame to floor comes from pairs drawn close in time, so that a
// change of the machine's load falls on both alike. The time reported is the
// frame's.
void mapOpeningFrame(benchmark::State& state, const std::string& map) {
    buildLevel(map);
    updateCamera();
    double floorSeconds = 0;
    double frameSeconds = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        SDL_FillRect(screen, nullptr, 0);
        drawBackground(screen);
        benchmark::ClobberMemory();
        const double middle = threadCpuSeconds();
        drawFrame(screen);
        benchmark::ClobberMemory();
        const double end = threadCpuSeconds();
        floorSeconds += middle - start;
        frameSeconds += end - middle;
        state.SetIterationTime(end - middle);
    }
    state.counters["floor_us"] =
        benchmark::Counter(floorSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["frame_to_floor"] = frameSeconds / floorSeconds;
    endBenchLevel();
}

// The frame's clean-up, which the steps rely on to drop what died.
void cleanUpWorld() {
    cleanupSprings();
    cleanup(&dynamicMasses);
    cleanup(&drawables);
    cleanup(&ennemies);
    cleanup(&objects);
}

Uint8 noKeys[SDLK_LAST];

// The first second of a level, one step per iteration, nobody at the keys;
// every 17th step also carries the clean-up a 60 Hz frame would do.
const int MAP_STEPS = 1000;

void mapStep(benchmark::State& state, const std::string& map) {
    buildLevel(map);
    keyState = noKeys;
    int step = 0;
    for (auto _ : state) {
        runStep();
        if (++step % 17 == 0) cleanUpWorld();
    }
    endBenchLevel();
}

// A pilot for whole frames: 17 ms pass between two frames, the ship flies a
// course that changes every 40 frames (so the camera crosses the map), the
// pointer circles the ship, a hook is launched every 50 frames and the hooks
// are let go every 150. Music counts as playing: starting a track is the
// mixer's work, not the frame's.
class ScriptedPilot : public FrameInput {
public:
    Uint8 keys[SDLK_LAST] = {};

    Uint32 getTicks() override { return ticks += FRAME_MS; }
    int playingMusic() override { return 1; }
    Uint8* getKeyState() override { return keys; }

    void pumpEvents() override {
        static const SDLKey COURSE[][2] = {
            {SDLK_UP, SDLK_UNKNOWN},   {SDLK_UP, SDLK_RIGHT},     {SDLK_RIGHT, SDLK_UNKNOWN},
            {SDLK_DOWN, SDLK_RIGHT},   {SDLK_DOWN, SDLK_UNKNOWN}, {SDLK_DOWN, SDLK_LEFT},
            {SDLK_LEFT, SDLK_UNKNOWN}, {SDLK_UP, SDLK_LEFT},
        };
        memset(keys, 0, sizeof keys);
        const SDLKey* held = COURSE[(frame / 40) % 8];
        for (int i = 0; i < 2; i++) {
            if (held[i] != SDLK_UNKNOWN) keys[held[i]] = 1;
        }
        queued = 0;
        handedOut = 0;
        const int px = 400 + ((frame * 7) % 360) - 180;
        const int py = 300 + ((frame * 11) % 260) - 130;
        SDL_Event& motion = queue[queued++];
        memset(&motion, 0, sizeof motion);
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Uint16>(px);
        motion.motion.y = static_cast<Uint16>(py);
        if (frame % 50 == 10) queueButton(SDL_BUTTON_LEFT, px, py);
        if (frame % 150 == 149) queueButton(SDL_BUTTON_RIGHT, px, py);
        frame++;
    }

    int pollEvent(SDL_Event* event) override {
        if (handedOut >= queued) return 0;
        *event = queue[handedOut++];
        return 1;
    }

private:
    static const Uint32 FRAME_MS = 17;
    Uint32 ticks = 1000;
    int frame = 0;
    SDL_Event queue[4];
    int queued = 0;
    int handedOut = 0;

    void queueButton(int button, int x, int y) {
        SDL_Event& event = queue[queued++];
        memset(&event, 0, sizeof event);
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        event.button.button = static_cast<Uint8>(button);
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
    }
};

// Five seconds of play from the level's start. A level that ends before
// (ship lost or map won) starts again, untimed.
const int LEVEL_FRAMES = 300;

void levelFrame(benchmark::State& state, const std::string& map) {
    ScriptedPilot pilot;
    setFrameInput(&pilot);
    buildLevel(map);
    resetFrameLoop();
    int restarts = 0;
    for (auto _ : state) {
        if (runFrame() != FRAME_CONTINUE) {
            state.PauseTiming();
            endBenchLevel();
            buildLevel(map);
            resetFrameLoop();
            restarts++;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = restarts;
    endBenchLevel();
    setFrameInput(nullptr);
}

const int REPETITIONS = 5;

const bool registered = [] {
    for (const std::string& map : shippedMaps()) {
        benchmark::RegisterBenchmark(("BM_MapOpeningFrame/" + map).c_str(), mapOpeningFrame, map)
            ->UseManualTime()
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const std::string& map : shippedMaps()) {
        benchmark::RegisterBenchmark(("BM_MapStep/" + map).c_str(), mapStep, map)
            ->Iterations(MAP_STEPS)
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const std::string& map : shippedMaps()) {
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + map).c_str(), levelFrame, map)
            ->Iterations(LEVEL_FRAMES)
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
