// What the benchmarks share: the game started as it starts (headless), the
// shipped map list, and levels built from a map as the level set-up builds
// them.
#pragma once

#include <string>
#include <vector>

// SDL with the dummy drivers in the game data folder, the fixed sounds and
// images and the shipped tuning file loaded, once per process.
void startGame();

// Every map the shipped map list names, ordinary maps and their boss maps, in
// list order without repeats.
std::vector<std::string> shippedMaps();

// CPU time of the calling thread, in seconds: what the work itself took, which
// another program on the machine does not lengthen.
double threadCpuSeconds();

// The ship the benchmarks fly: the second one, which turns its sprite and
// shows its flame, so it is the costlier to draw.
const int BENCH_SHIP = 1;

// A level as it starts: the world emptied, the random source seeded, the map
// file read, the ship image loaded and the ship assembled.
void buildLevel(const std::string& map);
// The level end's disposal: the world and the images made for the level.
void endBenchLevel();
