/*
 * Installs the build into a temporary folder through the shell and offers helpers to quote words,
 * run commands and inspect the files that result.
 */
#include "support/install_tree.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

CommandRun runCommand(const std::string& command) {
    // The braces make 2>&1 cover a whole list of commands; the newline ends the last one before
    // the closing brace.
    return captureOutput("{ " + command + "\n} 2>&1");
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // A single quote cannot be escaped inside single quotes, so the word is closed, an
            // escaped quote added and the word reopened: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool isExecutable(const std::string& path) {
    struct stat info;
    // Directories usually carry the execute bit too, hence the test for a regular file.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

InstalledTree::InstalledTree()
    : install(runCommand("DESTDIR=" + shellQuote(dir.path()) + " " +
                         shellQuote(INSTALL_CMAKE_COMMAND) + " --install " +
                         shellQuote(INSTALL_BUILD_DIR) + " --prefix /usr")) {}
