// An installation of this build into a folder of its own, the way a packager
// installs it: `cmake --install` with DESTDIR set and the prefix /usr.
#pragma once

#include <string>

#include "support/headless_game.h"

// Standard output and standard error together, and the exit status (-1 when
// the command did not exit normally).
using CommandRun = ProgramRun;

// Runs command with /bin/sh in the current folder.
CommandRun runCommand(const std::string& command);

// Quotes text as one word for /bin/sh.
std::string shellQuote(const std::string& text);

bool fileExists(const std::string& path);
bool isExecutable(const std::string& path);

class InstalledTree {
public:
    // Installs the build; see installed() for the outcome.
    InstalledTree();

    bool installed() const { return install.status == 0; }
    // What cmake --install printed.
    const std::string& log() const { return install.output; }

    // The DESTDIR: a temporary folder, removed with the object.
    const std::string& destdir() const { return dir.path(); }
    // The installation prefix inside the DESTDIR.
    std::string prefix() const { return dir.path() + "/usr"; }
    // A path below the prefix.
    std::string path(const std::string& relative) const { return prefix() + "/" + relative; }

    std::string launcher() const { return path(INSTALL_LAUNCHERDIR "/tethership"); }
    std::string mapcheckLauncher() const {
        return path(INSTALL_LAUNCHERDIR "/tethership-mapcheck");
    }
    std::string programDir() const { return path(INSTALL_PROGRAMDIR); }
    std::string dataDir() const { return path(INSTALL_GAMEDATADIR); }
    std::string manDir() const { return path(INSTALL_MANDIR "/man6"); }
    std::string shareDir() const { return path(INSTALL_DATADIR); }
    std::string docDir() const { return path(INSTALL_DOCDIR); }

private:
    TempDir dir;
    CommandRun install;
};
