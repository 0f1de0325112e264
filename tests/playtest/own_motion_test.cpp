// The human policy's sense of its own ship: where the keys it held since the
// moment it sees took the ship, checked against the game's own controls and
// motion for each of the three ships.
#include "playtest/own_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/object.h"
#include "core/world_lists.h"
#include "player/controls.h"
#include "support/headless_game.h"
#include "support/player_world.h"

namespace {

struct Press {
    float atMs;
    std::vector<SDLKey> keys;
};

class OwnMotionTest : public HeadlessGame {};

TEST_F(OwnMotionTest, CarriesTheShipAlongTheKeysAsTheGameDoes) {
    // A quarter second of a player changing keys, from a ship at rest and
    // from one already moving and turned.
    const std::vector<Press> script = {
        {0, {SDLK_RIGHT}}, {50, {SDLK_UP, SDLK_RIGHT}}, {100, {SDLK_DOWN, SDLK_q}},
        {150, {SDLK_LEFT, SDLK_e}}, {200, {SDLK_UP, SDLK_q}}, {230, {}},
    };
    for (int shipChoice = 0; shipChoice < 3; shipChoice++) {
        for (bool moving : {false, true}) {
            assembleTestShip(shipChoice);
            keyState = input.keys;
            if (moving) {
                ship->vx = -0.3f;
                ship->vy = 0.2f;
                ship->angle = 2.0f;
            }
            View seen{};
            seen.timeMs = 0;
            seen.shipX = ship->x;
            seen.shipY = ship->y;
            seen.shipVx = ship->vx;
            seen.shipVy = ship->vy;
            seen.shipAngle = ship->angle;

            OwnMotion own;
            size_t next = 0;
            const int steps = 250;
            for (int t = 0; t < steps; t++) {
                if (next < script.size() && script[next].atMs <= t) {
                    input.releaseAll();
                    Hands hands;
                    for (SDLKey k : script[next].keys) {
                        input.hold(k);
                        hands.keys[k] = true;
                    }
                    own.record(script[next].atMs, hands);
                    next++;
                }
                EXPECT_FALSE(applyShipControls());
                ship->update(1);
            }
            own.carryForward(seen, steps, shipChoice);
            const auto where = ::testing::Message() << "ship " << shipChoice << (moving ? " moving" : " at rest");
            // The keys moved the ship well beyond what the tolerance allows.
            EXPECT_GT(std::hypot(ship->x - 1000, ship->y - 1000), 10.0f) << where;
            EXPECT_NEAR(ship->x, seen.shipX, 0.5f) << where;
            EXPECT_NEAR(ship->y, seen.shipY, 0.5f) << where;
            EXPECT_NEAR(ship->vx, seen.shipVx, 0.005f) << where;
            EXPECT_NEAR(ship->vy, seen.shipVy, 0.005f) << where;
            EXPECT_NEAR(std::remainder(ship->angle - seen.shipAngle, 2 * M_PI), 0.0, 0.01) << where;
            disposeTestWorld();
        }
    }
}

TEST_F(OwnMotionTest, ForgetsNothingItStillNeedsAndStartsFromNoKeys) {
    assembleTestShip(0);
    OwnMotion own;
    Hands right;
    right.keys[SDLK_d] = true;
    // Pressed long before the moment seen: still held then, so it counts.
    own.record(0, right);
    for (float t = 20; t < 900; t += 20) own.record(t, right);
    View seen{};
    seen.timeMs = 650;
    own.carryForward(seen, 900, 0);
    EXPECT_GT(seen.shipVx, 0.25f);
    // No key recorded before the moment seen: the Halo brakes, so at rest it stays put.
    OwnMotion fresh;
    View still{};
    still.timeMs = 100;
    fresh.record(300, right);
    fresh.carryForward(still, 300, 0);
    EXPECT_EQ(0.0f, still.shipX);
    EXPECT_EQ(0.0f, still.shipVx);
    disposeTestWorld();
}

}  // namespace
