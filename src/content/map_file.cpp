#include "content/map_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/world_lists.h"

float spawnX = 0, spawnY = 0, spawnVX = 0, spawnVY = 0;

void loadMap(std::istream&) {}

void loadMapFile(const std::string& path) {
    std::ifstream file(path.c_str());
    if (!file) {
        printf("Error opening map");
        exit(1);
    }
    numEnemies = 0;
    loadMap(file);
}

void freeMapImages() {}
