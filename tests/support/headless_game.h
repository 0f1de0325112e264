// Fixtures for tests that run real game code: SDL with the dummy drivers, the
// shipped game data, the scripted input seam, and a clean world afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_input.h"

// Absolute path of the shipped game data folder.
std::string gameDataDir();

// SDL and the mixer set up as at start-up, in the game data folder, with the
// fixed images and sounds loaded. With the scripted input installed.
class HeadlessGame : public testing::Test {
protected:
    ScriptedInput input;
    void SetUp() override;
    void TearDown() override;
    // Also reads the shipped tuning file.
    void loadTuningData();
};

// Deletes every Object, Spring and Connector of the world and empties the
// lists, the way the level end does.
void disposeTestWorld();

// Output and exit status of a program run as a separate process.
struct ProgramRun {
    std::string output;  // standard output, byte for byte
    int status;          // exit status, or -1 when it did not exit normally
};

// Runs a shell command line and returns what it writes on standard output
// and its exit status.
ProgramRun captureOutput(const std::string& shellLine);

// Runs command in directory dir with the dummy drivers (unless env overrides),
// capturing standard output. env is prepended as "NAME=value ..." settings.
ProgramRun runProgram(const std::string& command, const std::string& dir,
                      const std::string& env = "");

// A fresh temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return dir; }
    // Writes a file below the directory (creating parent folders).
    void write(const std::string& relative, const std::string& contents) const;
    // Copies the shipped game data here (music linked, not copied).
    void copyGameData() const;
    void remove(const std::string& relative) const;

private:
    std::string dir;
};
