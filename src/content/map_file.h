// Map files: the world size, the ship's start and every body and enemy of a
// level.
#pragma once

#include <istream>
#include <string>

// Start position and velocity of the ship, from the map's "spawn" entry.
extern float spawnX;
extern float spawnY;
extern float spawnVX;
extern float spawnVY;

// Reads a map stream to its end and creates its Objects in the world lists.
void loadMap(std::istream& in);
// Opens the map file at path (or prints "Error opening map" and exits with
// status 1), sets numEnemies to 0 and loads it.
void loadMapFile(const std::string& path);
// Frees the per-level scaled images that the map's Objects use.
void freeMapImages();
