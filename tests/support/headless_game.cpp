/*
 * Runs game code for tests in two ways: inside the test process, where the fixture resets world
 * globals, starts the platform and loads the assets, and as a separate program whose output comes
 * back through a pipe. runProgram only builds a shell line and hands it to captureOutput.
 * Temporary directories do their file work through shell commands as well, and a command that
 * fails there is reported on standard error without failing the test.
 */
#include "support/headless_game.h"

#include <SDL/SDL_mixer.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "assets/images.h"
#include "content/tuning_file.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/asset_loading.h"
#include "game/frame_input.h"
#include "game/level.h"
#include "game/startup.h"

std::string gameDataDir() {
    return GAME_DATA_DIR;
}

void HeadlessGame::SetUp() {
    // ctest runs every test in a fresh process; these resets let tests also
    // run one after another in a single process.
    gameOver = false;
    numEnemies = 0;
    bossLevel = false;
    difficulty = 0;
    worldW = 2000.0f;
    worldH = 2000.0f;
    // On failure the assertion returns from SetUp here, so nothing below is started or loaded.
    ASSERT_EQ(0, chdir(GAME_DATA_DIR));
    setFrameInput(&input);
    tethership::srand(1);
    startPlatform();
    loadSounds();
    loadImages();
}

void HeadlessGame::TearDown() {
    disposeTestWorld();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // input is a member of the fixture and dies with it, so the game must not keep the pointer.
    setFrameInput(nullptr);
}

void HeadlessGame::loadTuningData() {
    loadTuning();
}

void disposeTestWorld() {
    disposeWorld();
}

ProgramRun runProgram(const std::string& command, const std::string& dir, const std::string& env) {
    // env follows the dummy settings because the shell lets the last assignment of a name win. If
    // cd fails, the command is not run.
    return captureOutput("cd '" + dir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env +
                         " " + command + " 2>/dev/null");
}

ProgramRun captureOutput(const std::string& line) {
    ProgramRun run{"", -1};
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code; after a signal run.status keeps its initial
    // -1.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

TempDir::TempDir() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/tethership-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir = made ? made : "/tmp";
}

TempDir::~TempDir() {
    // /tmp is the fallback when mkdtemp fails and must not be deleted.
    if (dir != "/tmp") {
        const std::string command = "rm -rf '" + dir + "'";
        if (system(command.c_str()) != 0) perror("rm");
    }
}

void TempDir::write(const std::string& relative, const std::string& contents) const {
    const std::string path = dir + "/" + relative;
    const std::string parent = path.substr(0, path.rfind('/'));
    const std::string command = "mkdir -p '" + parent + "'";
    if (system(command.c_str()) != 0) perror("mkdir");
    std::ofstream(path, std::ios::binary) << contents;
}

void TempDir::copyGameData() const {
    const std::string command = "cd '" GAME_DATA_DIR
                                "' && for f in *; do if [ \"$f\" = music ]; "
                                "then ln -s \"$PWD/$f\" '" +
                                dir + "/'; else cp -r \"$f\" '" + dir + "/'; fi; done";
    if (system(command.c_str()) != 0) perror("copy game data");
}

void TempDir::remove(const std::string& relative) const {
    const std::string command = "rm -rf '" + dir + "/" + relative + "'";
    if (system(command.c_str()) != 0) perror("rm");
}
