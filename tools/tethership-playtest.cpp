// Plays one map with one ship under a policy, headless and as fast as the
// machine allows, through the game's input seam, and reports how it went.
//
//   tethership-playtest --map NAME [--ship 0-2] [--policy idle|random|autopilot|human]
//                       [--seed N] [--max-seconds S] [--record FILE]
//                       [--no-delay] [--no-radar-limit] [--no-aim-noise] [--no-rate-limit]
//                       [--no-own-keys]
//
// The --no-... options switch off one of the human policy's limits, or its
// sense of the keys it pressed (playtest/human.h), to measure what it costs.
// Run it in a game data folder whose map list offers the map on the title
// screen (scripts/replay-data.sh makes one that offers every map, boss maps
// too). Prints "key value" lines: outcome (win, loss, timeout), time (game
// seconds), hull, first_damage (seconds, -1 for none), first_cause (what
// dealt it, when there was any), then one "loss" line
// for every second in which the hull lost more than 150, with its causes,
// "worst" for the largest, "worst_unwarned" for the largest leaving out suns
// and black holes that had been on the screen for a second or more,
// "orphan_chain" (the first time, in seconds, -1 for never, that the turret
// held more chains than hooks counted themselves holding) and
// "unflagged_releases" (right clicks made with no hook holding while a chain
// was on the turret). --record writes the run as a recording for
// tethership-replay.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "game/title_screen.h"
#include "core/world_lists.h"
#include "core/object.h"
#include "physics/spring.h"
#include "playtest/damage_log.h"
#include "playtest/human.h"
#include "playtest/policy.h"
#include "playtest/policy_player.h"
#include "replay/random_player.h"
#include "replay/recording.h"

static const float LOSS_LIMIT = 150.0f;

// Forwards everything to the player and watches the level: game time, the
// end of the level, the time limit.
class Watch : public FrameInput {
public:
    FrameInput* player = nullptr;
    RecordingInput* recorder = nullptr;
    long maxMs = 300000;
    long gameMs = 0;
    bool inLevel = false;
    DamageLog log;
    long orphanMs = -1;  // first time the turret had more chains than holding hooks
    int unflaggedReleases = 0;
    const Policy* policy = nullptr;  // the player's, for its own report lines

    static int turretChains() {
        int n = 0;
        for (const Spring* s : springs) n += s->first == turret || s->second == turret;
        return n;
    }
    static int grapplingFlags() { return leftHookGrappling + rightHookGrappling; }

    unsigned seed() override { return player->seed(); }
    Uint32 getTicks() override {
        // The game reads the clock at the top of a frame and in the end
        // screen; either way the last frame's outcome is settled.
        if (inLevel && ship && (gameOver || numEnemies <= 0)) finish(gameOver ? "loss" : "win");
        return player->getTicks();
    }
    void pumpEvents() override {
        if (ship) {
            if (inLevel) gameMs += dt;  // the steps of the frame before this one
            inLevel = true;
            if (gameMs >= maxMs) finish("timeout");
            log.lookAround();
            if (orphanMs < 0 && turretChains() > grapplingFlags()) orphanMs = gameMs;
        }
        player->pumpEvents();
    }
    int pollEvent(SDL_Event* event) override {
        const int got = player->pollEvent(event);
        // A right click with no hook holding but a chain on the turret.
        if (got && ship && event->type == SDL_MOUSEBUTTONDOWN &&
            event->button.button == SDL_BUTTON_RIGHT && grapplingFlags() == 0 && turretChains() > 0)
            unflaggedReleases++;
        return got;
    }
    Uint8* getKeyState() override { return player->getKeyState(); }
    int playingMusic() override { return player->playingMusic(); }
    Uint32 pacingTicks() override { return player->pacingTicks(); }
    void delay(Uint32 ms) override { player->delay(ms); }

    void finish(const char* outcome) {
        printf("outcome %s\n", outcome);
        printf("time %.2f\n", gameMs / 1000.0);
        const float hull = ship->health > 0 && !gameOver ? ship->health : 0.0f;
        printf("hull %.0f\n", hull);
        printf("first_damage %.2f\n", log.firstDamageMs() < 0 ? -1.0 : log.firstDamageMs() / 1000.0);
        if (!log.losses.empty()) printf("first_cause %s\n", log.losses.front().cause.c_str());
        const auto episodes = log.episodes(LOSS_LIMIT);
        const LossEpisode* worst = nullptr;
        for (const auto& e : episodes) {
            printf("loss %.2f %.0f %s\n", e.startMs / 1000.0, e.total, e.causes.c_str());
            if (!worst || e.total > worst->total) worst = &e;
        }
        if (worst) {
            printf("worst %.0f at %.2f: %s\n", worst->total, worst->startMs / 1000.0,
                   worst->causes.c_str());
        } else {
            printf("worst 0\n");
        }
        // The same, leaving out suns and black holes seen coming.
        worst = nullptr;
        const auto sudden = log.episodes(LOSS_LIMIT, true);
        for (const auto& e : sudden) {
            if (!worst || e.total > worst->total) worst = &e;
        }
        if (worst) {
            printf("worst_unwarned %.0f at %.2f: %s\n", worst->total, worst->startMs / 1000.0,
                   worst->causes.c_str());
        } else {
            printf("worst_unwarned 0\n");
        }
        // All the hull lost over the run, by cause, largest first.
        for (const auto& c : log.totalsByCause())
            printf("lost_to %.0f %s\n", c.second, c.first.c_str());
        printf("orphan_chain %.2f\n", orphanMs < 0 ? -1.0 : orphanMs / 1000.0);
        printf("unflagged_releases %d\n", unflaggedReleases);
        if (policy) printf("%s", policy->report().c_str());
        fflush(stdout);
        if (recorder) recorder->flush();
        _exit(0);
    }
};

static Watch watch;

static int usage() {
    fprintf(stderr,
            "usage: tethership-playtest --map NAME [--ship 0-2]\n"
            "                           [--policy idle|random|autopilot|human]\n"
            "                           [--seed N] [--max-seconds S] [--record FILE]\n"
            "                           [--no-delay] [--no-radar-limit] [--no-aim-noise]\n"
            "                           [--no-rate-limit] [--no-own-keys]\n");
    return 2;
}

int main(int argc, char** argv) {
    std::string map, policyName = "autopilot", recordPath;
    int shipChoice = 0;
    unsigned seed = 1;
    double maxSeconds = 300;
    HumanLimits limits;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--no-delay") {
            limits.delay = false;
            continue;
        } else if (arg == "--no-radar-limit") {
            limits.radar = false;
            continue;
        } else if (arg == "--no-aim-noise") {
            limits.aimNoise = false;
            continue;
        } else if (arg == "--no-rate-limit") {
            limits.rateLimit = false;
            continue;
        } else if (arg == "--no-own-keys") {
            limits.ownKeys = false;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--map") {
            map = value;
        } else if (arg == "--ship") {
            shipChoice = atoi(value);
        } else if (arg == "--policy") {
            policyName = value;
        } else if (arg == "--seed") {
            seed = static_cast<unsigned>(strtoul(value, nullptr, 10));
        } else if (arg == "--max-seconds") {
            maxSeconds = atof(value);
        } else if (arg == "--record") {
            recordPath = value;
        } else {
            return usage();
        }
    }
    if (map.empty() || shipChoice < 0 || shipChoice > 2 || maxSeconds <= 0) return usage();
    std::ifstream list("maps/maplist");
    int mapChoice = -1;
    const std::vector<MapRecord> maps = readMapList(list);
    for (size_t i = 0; i < maps.size(); i++) {
        if (maps[i].name == map) mapChoice = static_cast<int>(i);
    }
    if (mapChoice < 0) {
        fprintf(stderr,
                "tethership-playtest: the title screen here does not offer %s (run in a folder "
                "made by scripts/replay-data.sh)\n",
                map.c_str());
        return 1;
    }
    std::unique_ptr<FrameInput> player;
    if (policyName == "random") {
        // The replay tools' random player, for as long as the time limit allows.
        player.reset(new RandomPlayer(seed, {{shipChoice, mapChoice, 1 << 30}}));
    } else {
        std::unique_ptr<Policy> policy =
            policyName == "human" ? makeHumanPolicy(seed, limits) : makePolicy(policyName, seed);
        if (!policy) return usage();
        watch.policy = policy.get();
        player.reset(new PolicyPlayer(seed, shipChoice, mapChoice, std::move(policy)));
    }
    watch.maxMs = static_cast<long>(maxSeconds * 1000);
    watch.player = player.get();
    watch.log.listen(&watch.gameMs);
    static std::ofstream out;
    if (!recordPath.empty()) {
        out.open(recordPath);
        if (!out) {
            fprintf(stderr, "tethership-playtest: cannot write %s\n", recordPath.c_str());
            return 1;
        }
        watch.recorder = new RecordingInput(watch, out);
        setFrameInput(watch.recorder);
    } else {
        setFrameInput(&watch);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player.release();  // lives until the process ends
    // The arguments were the tool's own: the game gets none.
    return SDL_main(1, argv);
}
