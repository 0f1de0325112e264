// The real game started from the game data folder given as its argument, as a
// player starts it, that ends itself at once after the title screen's first
// flip: the second time the title screen asks for events, its first picture
// is on the screen. startup_bench.cpp times it.
#include <unistd.h>

#include <cstdio>

#include "game/frame_input.h"
#include "game/startup.h"

namespace {

class StopAfterFirstFlip : public FrameInput {
public:
    void pumpEvents() override {
        // Nothing of the run is left to tidy: end here, without the exit
        // handlers that shut SDL down, which is not start-up.
        if (++pumps == 2) _exit(0);
        FrameInput::pumpEvents();
    }

private:
    int pumps = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        fprintf(stderr, "usage: tethership_title_probe GAME_DATA_DIR\n");
        return 2;
    }
    static StopAfterFirstFlip input;
    setFrameInput(&input);
    // The arguments were the tool's own: the game gets none.
    return SDL_main(1, argv);
}
