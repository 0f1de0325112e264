/*
 * Supplies world tests with fixed tuning values, Objects filed in the right lists, and ways to
 * capture and read back output. Code that exits can write to the path from testOutputPath after
 * redirectStdout, and the test then reads it with readFile.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"

void setTestTuning() {
    shipRadius = 20;
    shipMass = 10;
    shipMaxSpeed = 0.6f;
    shipMaxThrust = 0.012f;
    shipRotationSpeed = 0.005f;
    shipReloadTime = 500;
    mineRadius = 32;
    mineMass = 5;
    mineHealth = 50;
    for (int t = 0; t < NUM_TURRET_SLOTS; t++) {
        turretX[t] = 20;
        turretY[t] = 20;
    }
    // All kinds get equal values, so results do not depend on which kind a test picks.
    for (int k = 0; k < NUM_ENEMY_KINDS; k++) {
        enRadius[k] = 20;
        enMass[k] = 10;
        enMaxSpeed[k] = 0.4f;
        enMaxThrust[k] = 0.01f;
        enRotationSpeed[k] = 0.03f;
        enReloadTime[k] = 800;
        enHealth[k] = 200;
    }
    grapRadius = 6;
    grapMass = 2;
    grapSpeed = 1.5f;
    grapMaxDistance = 350;
    grapNumLinks = 8;
    grapReloadTime = 400;
    nodeRadius = 8;
    nodeMass = 100;
    planetBaseRadius = 100;
    sunBaseRadius = 100;
    blackholeBaseRadius = 50;
}

Object* addWorldObject(int type, float x, float y, float vx, float vy, float mass, float radius,
                       float health) {
    // The constructor takes mass and radius first, unlike this function's own parameters. The
    // world lists own the Object, so callers must not delete it.
    Object* o = new Object(mass, radius, x, y, vx, vy, 0, 0, nullptr, type, 0, health);
    objects.push_back(o);
    drawables.push_back(o);
    switch (type) {
        case TYPE_BLACK_HOLE:
        case TYPE_PLANET:
        case TYPE_SUN:
            // Attracting bodies stay out of dynamicMasses.
            attractingMasses.push_back(o);
            break;
        case TYPE_ENEMY:
        case TYPE_MINE:
            // Enemies and mines need both lists; numEnemies is not changed here.
            dynamicMasses.push_back(o);
            ennemies.push_back(o);
            break;
        default:
            // Ships, projectiles and nodes end up here, as does any type not named above.
            dynamicMasses.push_back(o);
            break;
    }
    return o;
}

void redirectStdout(const std::string& path) {
    if (!freopen(path.c_str(), "w", stdout)) perror("freopen");
}

std::string testOutputPath() {
    // This is null when no test is running, so call it only from within a test.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Beside the test binary, so that a death test's child process (a fresh
    // run of the same binary) and its parent agree on the path.
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, n) : std::string("/tmp/x");
    // For /build/core_tests and the test World.Empties the path is /build/World.Empties.out.
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/" + info->test_suite_name() + "." + info->name() + ".out";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    // A missing file gives an empty string, the same as an empty file.
    contents << in.rdbuf();
    return contents.str();
}

std::string readAndClose(FILE* file) {
    std::string text;
    rewind(file);
    // c is an int so that the byte 0xFF stays distinct from EOF.
    for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
    fclose(file);
    return text;
}
