// Records a game: everything the game reads through its input seam goes to a
// recording file that tethership-replay plays back.
//
//   tethership-record OUT                       a real game, played by you
//   tethership-record --random SEED SHIP MAP FRAMES OUT [--pause AT LENGTH]
//                                               a random player, headless;
//                                               with --pause it also pauses
//                                               (see RandomPlayer::pauseAt)
//
// Run it from the game data folder, like the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "game/frame_input.h"
#include "game/startup.h"
#include "replay/random_player.h"
#include "replay/recording.h"

static RecordingInput* recorder = nullptr;

static void flushRecording() {
    if (recorder) recorder->flush();
}

static int usage() {
    fprintf(stderr,
            "usage: tethership-record OUT\n"
            "       tethership-record --random SEED SHIP(0-2) MAP(index) FRAMES OUT "
            "[--pause AT LENGTH]\n");
    return 2;
}

int main(int argc, char** argv) {
    FrameInput sdl;
    RandomPlayer* player = nullptr;
    const char* path;
    if (argc == 2) {
        path = argv[1];
    } else if ((argc == 7 || (argc == 10 && strcmp(argv[7], "--pause") == 0)) &&
               strcmp(argv[1], "--random") == 0) {
        player = new RandomPlayer(static_cast<unsigned>(atol(argv[2])),
                                  {{atoi(argv[3]), atoi(argv[4]), atoi(argv[5])}});
        if (argc == 10) {
            player->pauseAt = atoi(argv[8]);
            player->pauseLength = atoi(argv[9]);
            if (player->pauseAt < 0 || player->pauseLength <= 0) return usage();
        }
        path = argv[6];
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    } else {
        return usage();
    }
    static std::ofstream out(path);
    if (!out) {
        fprintf(stderr, "tethership-record: cannot write %s\n", path);
        return 1;
    }
    recorder = new RecordingInput(player ? static_cast<FrameInput&>(*player) : sdl, out);
    setFrameInput(recorder);
    atexit(flushRecording);
    // The arguments were the tool's own: the game gets none.
    return SDL_main(1, argv);
}
