// The autopilot's hook play on small hand-made views.
#include <gtest/gtest.h>

#include "content/tuning_file.h"
#include "core/object.h"
#include "playtest/policy.h"

namespace {

// The shipped hook's reach and speed, put back after each test.
class Autopilot : public ::testing::Test {
protected:
    void SetUp() override {
        saved[0] = grapMaxDistance;
        saved[1] = grapSpeed;
        grapMaxDistance = 340;
        grapSpeed = 2;
    }
    void TearDown() override {
        grapMaxDistance = saved[0];
        grapSpeed = saved[1];
    }
    float saved[2] = {};
};

int towedTag, scoutTag, dreadnoughtTag;

// The ship at rest at (1000, 1000), both hook sprites on the turret,
// nothing in sight yet.
View shipAtRest() {
    View v{};
    v.timeMs = 5000;
    v.shipX = 1000;
    v.shipY = 1000;
    v.hull = 1000;
    v.leftHookHome = v.rightHookHome = true;
    return v;
}

// An enemy of the given kind at (x, y), drawn at its kind's size.
Seen enemyAt(const int* tag, int kind, float x, float y, bool onScreen) {
    Seen e{};
    e.id = tag;
    e.type = TYPE_ENEMY;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.radius = kind == 12 ? 40 : 16;
    e.onScreen = onScreen;
    return e;
}

// One chain from the turret to an enemy of the given kind 200 px to the
// north-east.
View towing(int kind) {
    View v = shipAtRest();
    v.heldCount = 1;
    Seen e = enemyAt(&towedTag, kind, 1120, 840, true);
    e.held = true;
    v.things.push_back(e);
    return v;
}

// With the dreadnought in tow, every ship, with or without a reaction time,
// throws its free hook at it: the hook flies down the chain, the line the
// balls come along. A scout in tow, with nothing else about, draws no throw.
TEST_F(Autopilot, ThrowsTheFreeHookDownTheChainOfATowedDreadnought) {
    for (int ship = 0; ship < 3; ship++) {
        for (float cautionMs : {0.0f, 250.0f}) {
            auto pilot = makeCautiousAutopilot(1, cautionMs);
            Hands hands;
            pilot->act(towing(12), ship, hands);
            EXPECT_TRUE(hands.leftClick) << ship << " " << cautionMs;
            EXPECT_FALSE(hands.rightClick) << ship << " " << cautionMs;
            // The pointer on the dreadnought: the screen's centre is the ship.
            EXPECT_EQ(hands.pointerX, 400 + 120) << ship << " " << cautionMs;
            EXPECT_EQ(hands.pointerY, 300 - 160) << ship << " " << cautionMs;

            auto other = makeCautiousAutopilot(1, cautionMs);
            Hands scout;
            other->act(towing(1), ship, scout);
            EXPECT_FALSE(scout.leftClick) << ship << " " << cautionMs;
        }
    }
}

// Nothing in tow, a scout 300 px east of the ship and the dreadnought 800 px
// north. The program, which can dodge its balls, goes for the nearest; with
// a person's reaction time it goes for the dreadnought first: it aims there
// and keeps its hooks home, since the dreadnought is out of reach, where the
// program throws one at the scout.
TEST_F(Autopilot, WithAPersonsReactionTimeGoesForTheDreadnoughtFirst) {
    View v = shipAtRest();
    v.things = {enemyAt(&scoutTag, 1, 1300, 1000, true),
                enemyAt(&dreadnoughtTag, 12, 1000, 200, false)};
    for (int ship = 0; ship < 3; ship++) {
        for (float cautionMs : {0.0f, 250.0f}) {
            auto pilot = makeCautiousAutopilot(1, cautionMs);
            Hands hands;
            pilot->act(v, ship, hands);
            const bool person = cautionMs > 0;
            EXPECT_EQ(hands.pointerX, person ? 400 : 700) << ship << " " << cautionMs;
            EXPECT_EQ(hands.pointerY, person ? 300 - 800 : 300) << ship << " " << cautionMs;
            EXPECT_EQ(hands.leftClick, !person) << ship << " " << cautionMs;
        }
    }
}

}  // namespace
