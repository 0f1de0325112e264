// Benchmarks run headless with SDL's dummy drivers, in the floating-point set-up
// of their configuration.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/fpu.h"

int main(int argc, char** argv) {
    setFpuPrecision();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
