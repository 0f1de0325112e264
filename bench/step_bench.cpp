// Cost of one full 1 ms simulation step as the world grows. The world is
// scaled with the number of moving objects so that their density stays that
// of an ordinary map (about 100 bodies on 2000 x 2000 pixels); gravity comes
// from four planets whatever the size, as on a real map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench_world.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "physics/collision.h"
#include "physics/gravity.h"
#include "physics/torus.h"
#include "player/controls.h"

namespace {

Uint8 noKeys[SDLK_LAST];

const int NUM_PLANETS = 4;
const float BODIES_PER_MAP = 100.0f;
const float MAP_SIDE = 2000.0f;
// Steps per measurement: every size simulates the same stretch of game time,
// so the worlds evolve alike (bodies fall toward the planets and pile up).
const int STEPS = 1000;

void setTuning() {
    shipRadius = 20;
    shipMass = 10;
    shipMaxSpeed = 0.6f;
    shipMaxThrust = 0.012f;
    shipRotationSpeed = 0.005f;
    shipReloadTime = 500;
    grapRadius = 6;
    grapMass = 2;
    grapSpeed = 1.5f;
    grapMaxDistance = 350;
    grapNumLinks = 8;
    grapReloadTime = 400;
    nodeRadius = 8;
}

float uniform(float low, float high) {
    return low + (high - low) * tethership::drand48();
}

void addBody(Object* o, bool attracting) {
    objects.push_back(o);
    drawables.push_back(o);
    if (attracting) {
        attractingMasses.push_back(o);
    } else {
        dynamicMasses.push_back(o);
    }
}

void buildWorld(int movingObjects) {
    startGame();
    tethership::srand(2024);
    setTuning();
    const float side = MAP_SIDE * std::sqrt(static_cast<float>(movingObjects) / BODIES_PER_MAP);
    worldW = side;
    worldH = side;
    spawnX = side * 0.5f;
    spawnY = side * 0.5f;
    spawnVX = 0;
    spawnVY = 0;
    difficulty = 1;
    assembleShip();
    for (int i = 0; i < NUM_PLANETS; i++) {
        addBody(new Object(2e11f, 80, uniform(0, side), uniform(0, side), 0, 0, 0, 0, nullptr,
                           TYPE_PLANET, 0, 100),
                true);
    }
    // Chain nodes: they move, feel gravity, bounce and never die here, so the
    // count stays the same through the measurement.
    for (int i = 0; i < movingObjects; i++) {
        addBody(new Object(uniform(5, 50), uniform(8, 30), uniform(0, side), uniform(0, side),
                           uniform(-0.15f, 0.15f), uniform(-0.15f, 0.15f), uniform(-3, 3), 0,
                           nullptr, TYPE_NODE, 0, 1e9f),
                false);
    }
    numEnemies = 1;
    gameOver = false;
    keyState = noKeys;
}

void stepBench(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    buildWorld(n);
    for (auto _ : state) runStep();
    state.SetComplexityN(n);
    // Time per moving object and step: flat for a linear cost.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    disposeWorld();
}

BENCHMARK(stepBench)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(STEPS)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    // On a shared machine the fastest repetition is the one least disturbed.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

// CPU time of one step, averaged over the first STEPS steps of a new world.
double stepCost(int movingObjects) {
    buildWorld(movingObjects);
    const double start = threadCpuSeconds();
    for (int i = 0; i < STEPS; i++) runStep();
    const double cost = (threadCpuSeconds() - start) / STEPS;
    disposeWorld();
    return cost;
}

// How the step grows from 300 to 3000 objects, measured in pairs close in
// time: 300, 3000 and 300 again within one repetition, so that a change of
// the machine's load (another program on the other core, or on the same core
// of the host) falls on both sizes alike instead of on whichever size ran
// during it. Each repetition gives the ratio; the median over repetitions is
// the figure.
void stepScaling(benchmark::State& state) {
    const int small = 300;
    const int large = 3000;
    double ratio = 0;
    for (auto _ : state) {
        const double before = stepCost(small);
        const double cost = stepCost(large);
        const double after = stepCost(small);
        ratio = cost / ((before + after) / 2);
        state.SetIterationTime(cost);
    }
    state.counters["ratio_3000_to_300"] = ratio;
}
BENCHMARK(stepScaling)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The passes of a step that walk every object, alone, on a world that has
// already run for 200 ms: where the step's growth from 300 to 3000 objects
// comes from.
enum Pass { GRAVITY, COLLISIONS, MOTION, WRAP };

template <Pass PASS>
void passBench(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    buildWorld(n);
    for (int i = 0; i < 200; i++) runStep();
    for (auto _ : state) {
        switch (PASS) {
            case GRAVITY:
                applyGravity();
                break;
            case COLLISIONS:
                collisionDetect(&objects);
                break;
            case MOTION:
                for (Object* o : dynamicMasses) o->update(1);
                break;
            case WRAP:
                fixTorusCoords();
                break;
        }
    }
    disposeWorld();
}

void passSizes(benchmark::internal::Benchmark* b) {
    b->Arg(300)->Arg(3000)->Iterations(STEPS)->Repetitions(5)->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(passBench, GRAVITY)->Name("stepPass/gravity")->Apply(passSizes);
BENCHMARK_TEMPLATE(passBench, COLLISIONS)->Name("stepPass/collisions")->Apply(passSizes);
BENCHMARK_TEMPLATE(passBench, MOTION)->Name("stepPass/motion")->Apply(passSizes);
BENCHMARK_TEMPLATE(passBench, WRAP)->Name("stepPass/wrap")->Apply(passSizes);

}  // namespace
