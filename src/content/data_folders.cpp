/*
 * Works out where maps and map lists are found, asking the environment and the disk anew on each
 * call, so a map added while the program runs counts from the next lookup. The shipped path is
 * returned without a check that it exists, so opening it can still fail.
 */
#include "content/data_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

std::string playerDataFolder() {
    const char* xdg = getenv("XDG_DATA_HOME");
    // The XDG rules ignore an empty or relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tethership";
    const char* home = getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/tethership";
    return "";
}

std::string playerMapListPath() {
    const std::string folder = playerDataFolder();
    return folder.empty() ? "" : folder + "/maps/maplist";
}

bool isReadableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), R_OK) == 0;
}

std::string mapFilePath(const std::string& name) {
    const std::string folder = playerDataFolder();
    if (!folder.empty()) {
        const std::string own = folder + "/maps/" + name;
        if (isReadableFile(own)) return own;
    }
    return "maps/" + name;
}

std::string mapChoiceNote(const std::string& name) {
    const std::string path = mapFilePath(name);
    // Getting the shipped path back means the player has no readable map of that name.
    if (path == "maps/" + name || !isReadableFile("maps/" + name)) return "";
    return "map \"" + name + "\": playing " + path +
           " from the player's folder, not the shipped maps/" + name;
}
