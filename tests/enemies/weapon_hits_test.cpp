// Shots meeting each other and their targets in the step that fires them:
// the weapons, the collision pass and the motion step together.
#include <gtest/gtest.h>

#include <vector>

#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

class WeaponHitsTest : public HeadlessGame {
protected:
    Object* enemy = nullptr;

    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(0);
        numEnemies = 1;
    }

    // An enemy 500 px right of the ship, facing it, ready to fire.
    void placeEnemy(int kind) {
        enemy = addWorldObject(TYPE_ENEMY, 1500, 1000);
        enemy->enemyKind = kind;
        enemy->angle = 3.1415927f;
    }

    std::vector<Object*> shotsOfType(int type) {
        std::vector<Object*> shots;
        for (Object* o : objects) {
            if (o != enemy && o->owner == enemy && (o->type == type || o->type < 0))
                shots.push_back(o);
        }
        return shots;
    }
};

TEST_F(WeaponHitsTest, LightningBoltsHitEachOtherInTheFiringStep) {
    placeEnemy(5);
    runStep();
    // Creation order is kept among equal left edges: the first bolt is the
    // earlier one in the sweep and dies; the second loses 0.1 and flies on.
    std::vector<Object*> bolts;
    for (Object* o : dynamicMasses) {
        if (o != enemy && o->owner == enemy) bolts.push_back(o);
    }
    ASSERT_EQ(2u, bolts.size());
    EXPECT_EQ(TYPE_DEAD, bolts[0]->type);
    EXPECT_EQ(TYPE_LIGHTNING, bolts[1]->type);
    const float expected = (7.0f - 0.1f) - 1.0f;
    EXPECT_EQ(expected, bolts[1]->health);
    EXPECT_EQ(1000.0f, ship->health);
}

TEST_F(WeaponHitsTest, RailVolleyEndsItselfOneStepOut) {
    placeEnemy(8);
    runStep();
    std::vector<Object*> rails;
    for (Object* o : dynamicMasses) {
        if (o != enemy && o->owner == enemy) rails.push_back(o);
    }
    ASSERT_EQ(3u, rails.size());
    for (Object* rail : rails) {
        // All three hit one another, moved one step of 100 b, and explode.
        EXPECT_EQ(TYPE_EXPLODING, rail->type);
        EXPECT_NEAR(1400.0f, rail->x, 0.01f);
        EXPECT_NEAR(1000.0f, rail->y, 0.01f);
    }
    EXPECT_EQ(1000.0f, ship->health);
}

TEST_F(WeaponHitsTest, ShotHitsTheEnemyItIsFiredInto) {
    // A second enemy right where the first one's bullet starts.
    placeEnemy(1);
    Object* victim = addWorldObject(TYPE_ENEMY, 1500, 1000, 0, 0, 10, 10, 100);
    runStep();
    EXPECT_EQ(90.0f, victim->health);
    EXPECT_TRUE(victim->hitFlash);
    EXPECT_EQ(100.0f, enemy->health);  // never its own shooter
}

}  // namespace
