#include "game/startup.h"

// SDL 1.2 on Linux does not rename main; the game's start-up is SDL_main,
// which reads the command line (--version, --help, --window, ...) first.
int main(int argc, char** argv) {
    return SDL_main(argc, argv);
}
