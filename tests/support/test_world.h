// Small building blocks for tests of the world: tuning values without a
// tuning file, captured standard output of code that exits.
#pragma once

#include <cstdio>
#include <string>

class Object;

// Sets every tuning value the game uses to sensible non-zero numbers (images
// are left null).
void setTestTuning();

// Creates an Object and appends it to the lists its type belongs to, as the
// map loader and the weapons do (enemies, mines, bodies, projectiles, nodes).
Object* addWorldObject(int type, float x, float y, float vx = 0, float vy = 0,
                       float mass = 10, float radius = 10, float health = 100);

// Points standard output at a file; for the statement of a death test.
void redirectStdout(const std::string& path);
// A file path unique to the running test.
std::string testOutputPath();
std::string readFile(const std::string& path);
// Everything written to a temporary file (tmpfile()), which it then closes.
std::string readAndClose(FILE* file);
