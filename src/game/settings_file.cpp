/*
 * Builds an argument vector from each line of a text file and hands it to the option parser, so
 * one bad line costs only itself. The path is worked out from the environment on each read, and an
 * empty path or a file that cannot be opened leaves the options as they were.
 */
#include "game/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

std::string settingsFilePath() {
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/tethership/options";
    const char* home = getenv("HOME");
    if (!home || !*home) return "";
    return std::string(home) + "/.config/tethership/options";
}

void readSettings(std::istream& in, const std::string& name, GameOptions* read, FILE* err) {
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        const size_t hash = line.find('#');
        // Cuts at the first # even inside a word, so no value can contain one.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty()) continue;
        std::vector<char*> argv;
        // Pointers are taken only once words is complete, since a growing vector could move its
        // strings.
        for (std::string& word : words) argv.push_back(&word[0]);
        std::string error;
        if (!parseSettingsWords(static_cast<int>(argv.size()), argv.data(), read, &error)) {
            fprintf(err, "tethership: %s:%d: %s; line ignored\n", name.c_str(), number,
                    error.c_str());
        }
    }
}

void readSettingsFile(GameOptions* read, FILE* err) {
    const std::string path = settingsFilePath();
    if (path.empty()) return;
    std::ifstream in(path);
    if (!in) return;
    readSettings(in, path, read, err);
}
