/*
 * Gives each physics test the same starting state: fixed tuning, reset globals and one ship, all
 * disposed of afterwards.
 */
#include "support/physics_world.h"

#include "core/object.h"
#include "core/world_lists.h"
#include "support/headless_game.h"
#include "support/test_world.h"

void PhysicsWorld::SetUp() {
    setTestTuning();
    worldW = 2000.0f;
    worldH = 2000.0f;
    gameOver = false;
    numEnemies = 0;
    difficulty = 0;
    leftHookGrappling = false;
    rightHookGrappling = false;
    placeShip(5000.0f, 5000.0f);
}

void PhysicsWorld::TearDown() {
    disposeTestWorld();
}

void PhysicsWorld::resetWorld() {
    // The old world goes first, so that its objects are not left beside the new ones.
    TearDown();
    SetUp();
}

Object* PhysicsWorld::placeShip(float x, float y) {
    // An existing ship is only moved; its velocity and health stay as they are.
    if (!ship) ship = addWorldObject(TYPE_SHIP, x, y, 0, 0, 10, 20, 1000);
    ship->x = x;
    ship->y = y;
    return ship;
}
