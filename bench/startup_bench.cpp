// Start-up as the player waits for it: from starting the game's process to
// the title screen's first picture on the screen. The process is the game
// itself (SDL_main, headless with the dummy drivers) stopped right after that
// flip by title_probe.cpp; the time is the wall-clock time of the whole child
// process, and its CPU time is given beside it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace {

double seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

void BM_StartupToTitle(benchmark::State& state) {
    char program[] = TITLE_PROBE;
    char dataDir[] = GAME_DATA_DIR;
    char* argv[] = {program, dataDir, nullptr};
    double childCpu = 0;
    for (auto _ : state) {
        timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        pid_t child;
        if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the title probe");
            return;
        }
        int status = 0;
        rusage usage;
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the title probe did not reach the title screen");
            return;
        }
        clock_gettime(CLOCK_MONOTONIC, &end);
        state.SetIterationTime(seconds(end) - seconds(start));
        childCpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    // Milliseconds of CPU per start, all threads of the child.
    state.counters["child_cpu_ms"] =
        benchmark::Counter(childCpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToTitle)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
