// Replays a recording headless, as fast as it can, and reports the world:
// a state hash every N level frames and a readable dump at the end.
//
//   tethership-replay [--every N] [--window] [--hold FRAME SECONDS] RECORDING
//
// --window shows the replay in a real window (SDL's own driver choice)
// instead of the dummy drivers; --hold freezes the picture for a while when
// level frame FRAME begins, for screenshots.
//
// Run it from the game data folder. Exit status 0 when the whole recording
// was replayed in step with the game, 2 when it diverged, 1 on bad input.
#include <unistd.h>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "game/startup.h"
#include "replay/recording.h"

static ReplayInput replay;
static long levelFrames = 0;
static long simulatedMs = 0;  // world time run by the level frames
static long every = 100;
// The world as the last level frame began, kept for the final report (the
// world is gone by the time the game exits).
static std::string lastDump = "no level was played\n";
static uint64_t lastHash = 0;

static void report() {
    printf("last level frame %ld hash %016" PRIx64 " after %ld ms of play\n%s", levelFrames,
           lastHash, simulatedMs, lastDump.c_str());
    if (replay.divergence.empty()) {
        // A recording that runs out in the middle of a level ends the game
        // as a player's quit does, with the level's world and images still
        // in place. They are handed back here, before the lists that hold
        // them are destroyed, so that a leak checker reports real leaks only.
        disposeLevel();
        return;
    }
    printf("DIVERGED: %s\n", replay.divergence.c_str());
    fflush(stdout);
    _exit(2);
}

int main(int argc, char** argv) {
    int arg = 1;
    bool window = false;
    long holdFrame = -1;
    static unsigned holdSeconds = 0;
    for (;;) {
        if (arg + 1 < argc && strcmp(argv[arg], "--every") == 0) {
            every = atol(argv[arg + 1]);
            arg += 2;
        } else if (arg < argc && strcmp(argv[arg], "--window") == 0) {
            window = true;
            arg++;
        } else if (arg + 2 < argc && strcmp(argv[arg], "--hold") == 0) {
            holdFrame = atol(argv[arg + 1]);
            holdSeconds = static_cast<unsigned>(atoi(argv[arg + 2]));
            arg += 3;
        } else {
            break;
        }
    }
    if (arg != argc - 1 || every <= 0) {
        fprintf(stderr,
                "usage: tethership-replay [--every N] [--window] [--hold FRAME SECONDS] "
                "RECORDING\n");
        return 1;
    }
    std::ifstream in(argv[arg]);
    std::string error;
    if (!in) {
        fprintf(stderr, "tethership-replay: cannot open %s\n", argv[arg]);
        return 1;
    }
    if (!replay.load(in, &error)) {
        fprintf(stderr, "tethership-replay: %s: %s\n", argv[arg], error.c_str());
        return 1;
    }
    if (!window) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static long hold = holdFrame;
    replay.onPump = [] {
        // SDL turns an interrupt or a termination request into a quit event,
        // which a replay never reads (its events come from the recording):
        // once SDL is up, these signals end the tool as they end any program.
        static bool defaultSignals = false;
        if (!defaultSignals) {
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            defaultSignals = true;
        }
        if (!ship) return;
        levelFrames++;
        if (levelFrames == hold) sleep(holdSeconds);
        simulatedMs += dt;  // the steps of the frame before this one
        lastHash = worldHash();
        lastDump = worldDump();
        if (levelFrames % every == 0) printf("frame %ld %016" PRIx64 "\n", levelFrames, lastHash);
    };
    replay.onEnd = [] { printf("recording used up\n"); };
    setFrameInput(&replay);
    atexit(report);
    // The arguments were the tool's own: the game gets none.
    return SDL_main(1, argv);
}
