#include <cstdio>
#include <cstring>

#include "game/startup.h"
#include "tethership_version.h"

// SDL 1.2 on Linux does not rename main; the game's start-up is SDL_main.
// `tethership --version` prints the version and starts nothing.
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tethership %s\n", TETHERSHIP_VERSION);
        return 0;
    }
    return SDL_main(argc, argv);
}
