// A small world for physics tests without SDL: test tuning, a ship far from
// the origin, and everything disposed of afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <list>

class Object;

class PhysicsWorld : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The ship (also in objects, drawables and dynamicMasses), at rest; moved
    // to (x, y).
    Object* placeShip(float x, float y);
    // A fresh world, for the next row of a table.
    void resetWorld();
};

template <typename T>
bool listContains(const std::list<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
