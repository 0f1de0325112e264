// Plays many levels in one run, headless, with the random player: every map
// of the shipped map list with every ship in turn. The resident memory at the
// start of each level must stay flat: after the first few levels, within 5 %
// of what the same map started with the first time. Maps differ in the
// images they scale for their bodies (two large suns weigh megabytes), so a
// map is compared only with itself; a leak still shows as every map starting
// higher on each later visit.
//
//   tethership-soak [LEVELS [FRAMES]]      (defaults: 50 levels of 300 frames)
//
// Run it from the game data folder. Exit status 0 when memory stayed flat.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "game/startup.h"
#include "game/title_screen.h"
#include "replay/random_player.h"

static std::vector<long> residentKb;
static size_t mapCount = 1;  // levels go round the maps in turn
static const size_t WARM_UP_LEVELS = 5;
static const double ALLOWED_GROWTH = 0.05;

static long residentMemoryKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

static void judge() {
    printf("levels started: %zu\n", residentKb.size());
    if (residentKb.size() <= WARM_UP_LEVELS) {
        printf("too few levels to judge the memory\n");
        fflush(stdout);
        _exit(1);
    }
    const auto settled = residentKb.begin() + WARM_UP_LEVELS;
    const long low = *std::min_element(settled, residentKb.end());
    const long high = *std::max_element(settled, residentKb.end());
    printf(
        "resident memory at level starts: first %ld kB, after warm-up %ld..%ld kB, last %ld kB\n",
        residentKb.front(), low, high, residentKb.back());
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine and grows its own
    // tables: resident memory says nothing about the game there. The run
    // still shows that fifty levels play without a crash or a leak report.
    printf("memory not judged under AddressSanitizer\n");
    fflush(stdout);
    _exit(0);
#endif
    double growth = 0;
    for (size_t level = WARM_UP_LEVELS; level < residentKb.size(); level++) {
        size_t first = WARM_UP_LEVELS;
        while (first % mapCount != level % mapCount) first++;
        growth = std::max(growth, static_cast<double>(residentKb[level]) / residentKb[first] - 1);
    }
    printf("largest growth over a map's first level after warm-up: %.2f %%\n", 100 * growth);
    const bool flat = growth <= ALLOWED_GROWTH;
    printf("%s\n", flat ? "memory flat" : "MEMORY GREW");
    fflush(stdout);
    _exit(flat ? 0 : 1);
}

int main(int argc, char** argv) {
    const int levels = argc > 1 ? atoi(argv[1]) : 50;
    const int frames = argc > 2 ? atoi(argv[2]) : 300;
    std::ifstream list("maps/maplist");
    const size_t maps = readMapList(list).size();
    mapCount = std::max<size_t>(maps, 1);
    if (levels <= 0 || frames <= 0 || maps == 0) {
        fprintf(stderr, "usage: tethership-soak [LEVELS [FRAMES]] (from the game data folder)\n");
        return 2;
    }
    std::vector<PlannedLevel> plan;
    for (int level = 0; level < levels; level++)
        plan.push_back({level % 3, static_cast<int>(level % maps), frames});
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static RandomPlayer player(12345, plan);
    player.onLevelStart = [](int level) {
        residentKb.push_back(residentMemoryKb());
        printf("level %d: %ld kB\n", level, residentKb.back());
    };
    setFrameInput(&player);
    atexit(judge);
    // The arguments were the tool's own: the game gets none.
    return SDL_main(1, argv);
}
