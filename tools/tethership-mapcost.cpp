// What a map costs the game: resident memory and the time of one frame's
// drawing, measured on the game's own start-up, map loading and frame drawing.
// It asserts nothing; it prints figures.
//
//   tethership-mapcost [--steps N] MAP...  measure these map files (N steps of
//                                      play, 100 by default; at most 5 s)
//   tethership-mapcost --hostile DIR   write a set of hostile maps (huge radii,
//                                      huge counts, absurd numbers) into DIR
//                                      and measure them
//
// Run it from the game data folder. Every map is measured in a process of its
// own (forked before SDL starts), which starts like the game (SDL with the
// dummy drivers, sounds, images, tuning file), loads the map with the level
// set-up's loader (its warning lines show), builds the ship, and then draws
// frames with the camera on the spawn and on each of the largest bodies.
// Then it plays 100 steps from the spawn with nobody at the keys.
//
// One line per map: load time (wall clock), resident memory after loading
// and its peak (VmHWM, which includes every lens table and image made while
// drawing), the median and the largest CPU time of one frame's drawing, and
// the CPU time of the steps (at most 100, or 5 s), and then with both hooks
// thrown: the CPU time of 200 steps and the largest frame's drawing. The
// tuning file is the one of the working directory, so a data folder with a
// tuning file of extreme values measures what those values cost. A map that kills its process is
// reported with the signal.
#include <SDL/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/images.h"
#include "audio/sound.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/camera.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/asset_loading.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "game/startup.h"
#include "player/controls.h"
#include "player/hooks.h"
#include "render/frame_draw.h"

namespace {

const int DRAWS_PER_VIEW = 4;
const size_t MAX_VIEWS = 8;
int STEPS = 100;  // --steps N
const double STEP_SECONDS = 5.0;

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return atol(line.c_str() + length + 1);
    }
    return -1;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of this thread: the machine is shared, and wall-clock time would
// measure the other programs as much as the game.
double threadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The camera places that show the most of the map: the spawn, then the
// centres of the bodies with the largest radii.
std::vector<std::pair<float, float>> views() {
    std::vector<std::pair<float, float>> places = {{ship->x, ship->y}};
    std::vector<const Object*> bodies(objects.begin(), objects.end());
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const Object* a, const Object* b) { return a->radius > b->radius; });
    for (const Object* o : bodies) {
        if (places.size() >= MAX_VIEWS) break;
        if (o == ship || !std::isfinite(o->x) || !std::isfinite(o->y)) continue;
        places.push_back({o->x, o->y});
    }
    return places;
}

void measure(const std::string& path) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tethership::srand(1);
    startPlatform();
    loadSounds();
    loadImages();
    loadTuning();
    const long startKb = statusKb("VmRSS:");

    const auto loadStart = std::chrono::steady_clock::now();
    difficulty = 1;
    shipSprite = loadImage(shipSpritePath);
    loadMapFile(path);
    assembleShip();
    resetHookState();
    const double loadSeconds = secondsSince(loadStart);
    const long loadedKb = statusKb("VmRSS:");
    fflush(stdout);

    std::vector<double> drawMs;
    const float homeX = ship->x;
    const float homeY = ship->y;
    for (const auto& place : views()) {
        ship->x = place.first;
        ship->y = place.second;
        updateCamera();
        for (int i = 0; i < DRAWS_PER_VIEW; i++) {
            const double start = threadCpuSeconds();
            drawFrame(screen);
            drawMs.push_back((threadCpuSeconds() - start) * 1e3);
        }
    }
    ship->x = homeX;
    ship->y = homeY;

    static Uint8 noKeys[SDLK_LAST];
    keyState = noKeys;
    // At most STEPS steps or STEP_SECONDS of CPU time, whichever ends first.
    const double stepStart = threadCpuSeconds();
    int steps = 0;
    while (steps < STEPS && !gameOver && threadCpuSeconds() - stepStart < STEP_SECONDS &&
           runStep()) {
        steps++;
    }
    const double stepMs = (threadCpuSeconds() - stepStart) * 1e3;
    // The world after the steps: shots fired, bodies moved, flashes of hits.
    updateCamera();
    double playedMs = 0;
    for (int i = 0; i < DRAWS_PER_VIEW; i++) {
        const double start = threadCpuSeconds();
        drawFrame(screen);
        playedMs = std::max(playedMs, (threadCpuSeconds() - start) * 1e3);
    }

    // Both hooks thrown toward the pointer, with their chains out: each
    // chain draws its links in every frame.
    double chainMs = 0;
    int chainSteps = 0;
    double chainStepMs = 0;
    double chainLeft = 0;
    double chainRight = 0;
    if (!gameOver && ship) {
        launchHook();
        for (int i = 0; i < 50 && !gameOver && runStep(); i++) chainSteps++;
        launchHook();
        const double start = threadCpuSeconds();
        for (int i = 0; i < 200 && !gameOver && runStep(); i++) chainSteps++;
        chainStepMs = (threadCpuSeconds() - start) * 1e3;
        if (leftHookConnector) chainLeft = leftHookConnector->dist;
        if (rightHookConnector) chainRight = rightHookConnector->dist;
        updateCamera();
        for (int i = 0; i < DRAWS_PER_VIEW && ship; i++) {
            const double drawStart = threadCpuSeconds();
            drawFrame(screen);
            chainMs = std::max(chainMs, (threadCpuSeconds() - drawStart) * 1e3);
        }
    }

    std::sort(drawMs.begin(), drawMs.end());
    printf(
        "%s: load %.2f s; RSS %ld MB at start-up, %ld MB after loading, peak %ld MB; "
        "%zu objects; draw median %.2f ms, max %.2f ms over %zu frames (CPU); %d steps %.1f ms, "
        "then draw max %.2f ms; hooks out (chains %.0f and %.0f px): %d steps, the last 200 "
        "%.1f ms, draw max %.2f ms\n",
        path.c_str(), loadSeconds, startKb / 1024, loadedKb / 1024, statusKb("VmHWM:") / 1024,
        objects.size(), drawMs[drawMs.size() / 2], drawMs.back(), drawMs.size(), steps, stepMs,
        playedMs, chainLeft, chainRight, chainSteps, chainStepMs, chainMs);
    fflush(stdout);
}

void measureInChild(const std::string& path) {
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        measure(path);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        printf("%s: killed by signal %d (%s)\n", path.c_str(), WTERMSIG(status),
               strsignal(WTERMSIG(status)));
    } else if (WEXITSTATUS(status) != 0) {
        printf("%s: exit status %d\n", path.c_str(), WEXITSTATUS(status));
    }
}

// Map text in which every line of lines is repeated count times.
std::string repeated(const std::string& head, int count, const std::string& line) {
    std::ostringstream text;
    text << head;
    for (int i = 0; i < count; i++) text << line << "\n";
    return text.str();
}

// A spread of count entries of the keyword around the spawn.
std::string spread(const std::string& head, int count, const std::string& keyword,
                   const std::string& rest) {
    std::ostringstream text;
    text << head;
    for (int i = 0; i < count; i++) {
        text << keyword << " " << 1700 + (i * 37) % 600 << " " << 1700 + (i * 53) % 600 << rest
             << "\n";
    }
    return text.str();
}

std::vector<std::pair<std::string, std::string>> hostileMaps() {
    const std::string head = "world 4000 4000\nspawn 2000 2000 0 0\nenemy1 3900 3900 0 0 0\n";
    std::vector<std::pair<std::string, std::string>> maps = {
        {"lens-radius-100", head + "blackhole 2000 2000 1e12 100\n"},
        {"lens-radius-400", head + "blackhole 2000 2000 1e12 400\n"},
        {"lens-radius-1500", head + "blackhole 1600 1000 1e12 1500\n"},
        {"lens-radius-1e30", head + "blackhole 2000 2000 1e12 1e30\n"},
        {"lens-60-stacked-radius-150", repeated(head, 60, "blackhole 2000 2000 1e12 150")},
        {"suns-5x700-planet-300",
         head + "sun 1000 1000 1e12 700\nsun 3000 1000 1e12 700\nsun 1000 3000 1e12 700\n"
                "sun 3000 3000 1e12 700\nsun 2000 500 1e12 700\nplanet 2000 2000 1e12 300\n"},
        {"suns-8x1000", repeated(head, 8, "sun 2000 2000 1e12 1000")},
        {"planets-radius-1e6-1e30", head + "planet 2000 2000 1e12 1e6\nplanet 2000 2000 1e12 1e8\n"
                                           "sun 2000 2000 1e12 1e30\nplanet 2000 2000 1e12 3e38\n"},
        {"planets-2000-radius-60", repeated(head, 2000, "planet 2000 2000 1e11 60")},
        {"suns-400-radius-400", repeated(head, 400, "sun 2000 2000 1e11 400")},
        {"enemies-3000", spread(head, 3000, "enemy2", " 0 0 0.5")},
        {"enemies-3000-stacked", repeated(head, 3000, "enemy8 2000 2000 0 0 0.5")},
        {"mines-20000", spread(head, 20000, "mine", "")},
        {"enemies-500-rails", spread(head, 500, "enemy8", " 0 0 0.5")},
        {"enemies-500-twin-guns", spread(head, 500, "enemy2", " 0 0 0.5")},
        {"far-numbers",
         "world 3e38 3e38\nspawn 1e38 -1e38 1e30 1e30\nenemy3 1e38 1e38 1e38 -1e38 1e30\n"
         "planet -1e38 1e38 3e38 1e30\nmine 1e38 0\nblackhole 0 0 -3e38 1\n"},
    };
    return maps;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr,
                "usage: tethership-mapcost MAP... | --hostile DIR (from the game data folder)\n");
        return 2;
    }
    if (std::string(argv[1]) == "--hostile") {
        if (argc < 3) {
            fprintf(stderr, "--hostile needs a folder to write the maps into\n");
            return 2;
        }
        const std::string dir = argv[2];
        for (const auto& map : hostileMaps()) {
            const std::string path = dir + "/" + map.first;
            std::ofstream(path) << map.second;
            measureInChild(path);
        }
        return 0;
    }
    int first = 1;
    if (argc > 3 && std::string(argv[1]) == "--steps") {
        STEPS = atoi(argv[2]);
        first = 3;
    }
    for (int i = first; i < argc; i++) measureInChild(argv[i]);
    return 0;
}
