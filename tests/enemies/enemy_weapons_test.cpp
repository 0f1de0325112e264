/*
 * Fires the weapon of kinds 1 to 12 and of kind -1 once and checks the projectiles and the sound
 * that result. The fixture sets up one ship and one enemy and works out the expected base
 * velocity; fire() triggers the shot, checks which lists grew and returns the new objects for the
 * tests to compare field by field. expectSound() reads the mixer's channels, so they must be
 * halted before a shot whose sound is to be counted afresh. Most floats are compared exactly, so
 * expected values must be rounded at the same points as the weapons' own.
 */
#include "enemies/enemy_weapons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <vector>

#include "assets/images.h"
#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

const double PI = 3.141592653589793;

// What a shot should be heard as; expectSound() turns each value into a check of the mixer's
// channels.
enum Sound { SILENT, SHOT, BIG_SHOT, LIGHTNING };

// An enemy at (900, 950) heading 0.7 rad, drifting at (0.1, -0.05), some
// 111 px from the ship.
class EnemyWeaponsTest : public HeadlessGame {
protected:
    Object* enemy = nullptr;
    // Distance from enemy to ship, about 111.8; near enough for the shot sounds to be heard.
    float dist = 0;
    float bx = 0, by = 0;  // the base velocity, as the weapons must compute it

    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(0, 1000, 1000);
        enemy = addWorldObject(TYPE_ENEMY, 900, 950, 0.1f, -0.05f, 10, 20, 200);
        enemy->angle = 0.7f;
        dist = static_cast<float>(std::hypot(100.0, 50.0));
        // Sine and cosine are taken in double and the sum is rounded to float once; rounding
        // earlier could change the last bit and fail the exact comparisons. With these numbers bx
        // is about 0.1 + 0.765 = 0.865 and by about -0.05 + 0.644 = 0.594.
        const double a = enemy->angle;
        bx = static_cast<float>(enemy->vx + std::cos(a));
        by = static_cast<float>(enemy->vy + std::sin(a));
    }

    // Fires the enemy's weapon and returns what it made, checking that every
    // new projectile went to the back of dynamicMasses, drawables and
    // objects, in creation order, and nowhere else.
    std::vector<Object*> fire(int kind, float soundDist) {
        enemy->enemyKind = kind;
        // The sizes before the shot mark where new entries must begin, since projectiles are
        // appended. Comparing the three tails as whole vectors checks both membership and order.
        const size_t dyn = dynamicMasses.size(), draw = drawables.size(), obj = objects.size();
        const size_t foes = ennemies.size();
        fireEnemyWeapon(enemy, ship, soundDist);
        std::vector<Object*> made(std::next(objects.begin(), obj), objects.end());
        EXPECT_EQ(made,
                  std::vector<Object*>(std::next(dynamicMasses.begin(), dyn), dynamicMasses.end()));
        EXPECT_EQ(made, std::vector<Object*>(std::next(drawables.begin(), draw), drawables.end()));
        // A projectile listed among the enemies would show up here as a changed size.
        EXPECT_EQ(foes, ennemies.size());
        return made;
    }
    std::vector<Object*> fire(int kind) { return fire(kind, dist); }

    // Each case also counts the busy channels from 1 to 63, so a second, unexpected sound fails
    // the check as well. A volley of several projectiles must still give just one sound.
    void expectSound(Sound sound) {
        switch (sound) {
            case SILENT:
                EXPECT_EQ(0, channelsBusy(1, 63));
                break;
            case SHOT:
                EXPECT_EQ(1, channelsPlaying(shot1SFX, 4, 20));
                EXPECT_EQ(1, channelsBusy(1, 63));
                break;
            case BIG_SHOT:
                EXPECT_EQ(1, channelsPlaying(bfgSFX, 4, 20));
                EXPECT_EQ(1, channelsBusy(1, 63));
                break;
            case LIGHTNING:
                // Lightning has one fixed channel, while the other shots may land on any channel
                // from 4 to 20.
                EXPECT_EQ(1, channelsPlaying(lightningSFX, lightningChannel, lightningChannel));
                EXPECT_EQ(1, channelsBusy(1, 63));
                break;
        }
    }
};

float radiusOf(int type) {
    return type == TYPE_SHREDDER ? 15.0f : type == TYPE_BFG ? 40.0f : 3.0f;
}

// Bullets, lightning and rails all carry nullSprite; only shredders and BFG shots have an image of
// their own.
SDL_Surface* spriteOf(int type) {
    return type == TYPE_SHREDDER ? shredder : type == TYPE_BFG ? bfgshot : nullSprite;
}

// The fields every projectile shares, whatever the kind.
void expectProjectile(const Object* p, const Object* enemy, int type, float lifetime) {
    EXPECT_EQ(type, p->type);
    EXPECT_EQ(1.0f, p->mass);
    EXPECT_EQ(radiusOf(type), p->radius);
    EXPECT_EQ(spriteOf(type), p->sprite);
    // A projectile's health doubles as its remaining lifetime.
    EXPECT_EQ(lifetime, p->health);
    EXPECT_EQ(0, p->reloadTime);
    EXPECT_EQ(enemy, p->owner);
    EXPECT_EQ(-1, p->enemyKind);
}

// What one shot of each kind makes, for the kinds that fire from the centre
// or whose recipe only scales the base velocity.
TEST_F(EnemyWeaponsTest, WhatOneShotMakesByKind) {
    // Kinds 2, 4 and 9 are absent because turrets, rotated velocities and a random choice need
    // tests of their own. In the rows with count 0 the type, lifetime and speed are never read, as
    // the loop over the projectiles has nothing to visit.
    const struct {
        int kind;
        size_t count;
        int type;
        float lifetime;
        float speed;  // multiple of the base velocity
        float spin;
        bool fromCentre;
        Sound sound;
    } cases[] = {
        {1, 1, TYPE_BULLET, 1000, 1, 0, true, SHOT},
        {11, 1, TYPE_BULLET, 1000, 1, 0, true, SHOT},
        {5, 2, TYPE_LIGHTNING, 7, 50, 0, false, LIGHTNING},
        {6, 1, TYPE_SHREDDER, 800, 1, -0.03f, true, SILENT},
        {7, 2, TYPE_SHREDDER, 800, 1, 0, false, SILENT},
        {8, 3, TYPE_RAIL, 7, 100, 0, true, SILENT},
        {12, 1, TYPE_BFG, 2000, 1, 0, true, BIG_SHOT},
        {3, 0, 0, 0, 0, 0, true, SILENT},
        {10, 0, 0, 0, 0, 0, true, SILENT},
        {-1, 0, 0, 0, 0, 0, true, SILENT},
    };
    for (const auto& c : cases) {
        // Silences the previous row's shot, which would otherwise still count as busy.
        Mix_HaltChannel(-1);
        const std::vector<Object*> made = fire(c.kind);
        ASSERT_EQ(c.count, made.size()) << c.kind;
        for (const Object* p : made) {
            expectProjectile(p, enemy, c.type, c.lifetime);
            // The whole base velocity is scaled, the enemy's drift included: kind 8 gives about
            // 100 * 0.865 = 86.5 in x, not 0.1 + 76.5.
            EXPECT_EQ(c.speed * bx, p->vx) << c.kind;
            EXPECT_EQ(c.speed * by, p->vy) << c.kind;
            EXPECT_EQ(enemy->angle, p->angle) << c.kind;
            EXPECT_EQ(c.spin, p->spin) << c.kind;
            if (c.fromCentre) {
                EXPECT_EQ(enemy->x, p->x) << c.kind;
                EXPECT_EQ(enemy->y, p->y) << c.kind;
            }
        }
        expectSound(c.sound);
    }
}

// Both bolts share one starting point, about (976.5, 1014.4) for heading 0.7.
TEST_F(EnemyWeaponsTest, LightningBoltsStartAHundredPixelsAhead) {
    const std::vector<Object*> made = fire(5);
    ASSERT_EQ(2u, made.size());
    const double a = enemy->angle;
    for (const Object* p : made) {
        EXPECT_EQ(static_cast<float>(900.0f + 100.0 * std::cos(a)), p->x);
        EXPECT_EQ(static_cast<float>(950.0f + 100.0 * std::sin(a)), p->y);
    }
}

TEST_F(EnemyWeaponsTest, ShredderPairFliesSideBySide) {
    const std::vector<Object*> made = fire(7);
    ASSERT_EQ(2u, made.size());
    const double a = enemy->angle;
    // The first shredder sits a quarter turn ahead of the heading, at about (883.9, 969.1), and
    // the second a quarter turn behind, at about (916.1, 930.9). The order matters because made[]
    // follows creation order.
    EXPECT_EQ(static_cast<float>(900.0f + 25.0 * std::cos(a + PI / 2)), made[0]->x);
    EXPECT_EQ(static_cast<float>(950.0f + 25.0 * std::sin(a + PI / 2)), made[0]->y);
    EXPECT_EQ(static_cast<float>(900.0f + 25.0 * std::cos(a - PI / 2)), made[1]->x);
    EXPECT_EQ(static_cast<float>(950.0f + 25.0 * std::sin(a - PI / 2)), made[1]->y);
    // The positions were rounded to float, so their distance is only close to 50.
    EXPECT_NEAR(50.0f, std::hypot(made[0]->x - made[1]->x, made[0]->y - made[1]->y), 1e-3);
}

// Four bullets 30 px out, each flying at right angles to its arm, all turned
// the same way; they start far enough apart never to touch one another.
TEST_F(EnemyWeaponsTest, PinwheelOfFourBullets) {
    const std::vector<Object*> made = fire(4);
    ASSERT_EQ(4u, made.size());
    expectSound(SHOT);
    const double a = enemy->angle;
    const double s = 30.0 * std::sin(a), c = 30.0 * std::cos(a);
    // With s about 19.3 and c about 22.9 the first bullet starts near (880.7, 972.9). Each
    // velocity is the base velocity turned as a whole, drift included, so the second is exactly
    // the negative of the first. The angle goes up a quarter turn per row and does not follow the
    // flight direction.
    const struct {
        double x, y;
        float vx, vy;
        double angle;
    } expected[] = {
        {900.0f - s, 950.0f + c, bx, by, a},
        {900.0f + s, 950.0f - c, -bx, -by, a + PI / 2},
        {900.0f - c, 950.0f - s, -by, bx, a + PI},
        {900.0f + c, 950.0f + s, by, -bx, a + 3 * PI / 2},
    };
    for (int i = 0; i < 4; i++) {
        const Object* p = made[i];
        expectProjectile(p, enemy, TYPE_BULLET, 600);
        EXPECT_EQ(static_cast<float>(expected[i].x), p->x) << i;
        EXPECT_EQ(static_cast<float>(expected[i].y), p->y) << i;
        EXPECT_EQ(expected[i].vx, p->vx) << i;
        EXPECT_EQ(expected[i].vy, p->vy) << i;
        EXPECT_EQ(static_cast<float>(expected[i].angle), p->angle) << i;
        EXPECT_EQ(0.0f, p->spin) << i;
        for (int j = 0; j < i; j++) {
            // Neighbours are 30 * sqrt(2), about 42.4 px, apart and opposite bullets 60 px.
            EXPECT_GT(std::hypot(p->x - made[j]->x, p->y - made[j]->y), 42.0) << i << j;
        }
    }
}

// Kind 2 fires from its two turrets where their Connectors last put them,
// not from its centre and not from where the turrets will be.
TEST_F(EnemyWeaponsTest, TwinShotsLeaveFromTheTurrets) {
    Object* t1 = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 800, 100);
    Object* t2 = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 800, 100);
    enemy->turretLink1 = enemy->addChild(t1, 12, -9, 0, true, false, false, true);
    drawables.push_back(t1);
    enemy->turretLink2 = enemy->addChild(t2, -7, 11, 0, true, false, false, true);
    drawables.push_back(t2);
    // Saved before the enemy is moved and turned. No step runs in between, so the turrets stay
    // put, and a shot computed from the enemy's new position would miss these values.
    const float x1 = t1->x, y1 = t1->y, x2 = t2->x, y2 = t2->y;
    enemy->x += 40;
    enemy->angle = 0.2f;

    const std::vector<Object*> made = fire(2);
    ASSERT_EQ(2u, made.size());
    expectSound(SHOT);
    EXPECT_EQ(x1, made[0]->x);
    EXPECT_EQ(y1, made[0]->y);
    EXPECT_EQ(x2, made[1]->x);
    EXPECT_EQ(y2, made[1]->y);
    // The float literal is widened to double on purpose: a plain 0.2 differs from the value stored
    // in enemy->angle. The velocity follows the new heading although the starting points are old.
    const double a = 0.2f;
    for (const Object* p : made) {
        expectProjectile(p, enemy, TYPE_BULLET, 1000);
        EXPECT_EQ(static_cast<float>(enemy->vx + std::cos(a)), p->vx);
        EXPECT_EQ(static_cast<float>(enemy->vy + std::sin(a)), p->vy);
        EXPECT_EQ(0.2f, p->angle);
    }
}

// Without its turrets (the map loader always makes them) a kind-2 enemy
// fires both bullets from its centre.
TEST_F(EnemyWeaponsTest, TwinShotsWithoutTurretsLeaveFromTheCentre) {
    const std::vector<Object*> made = fire(2);
    ASSERT_EQ(2u, made.size());
    for (const Object* p : made) {
        expectProjectile(p, enemy, TYPE_BULLET, 1000);
        EXPECT_EQ(enemy->x, p->x);
        EXPECT_EQ(enemy->y, p->y);
    }
}

// Kind 9 draws one of four weapons from the game's random source.
TEST_F(EnemyWeaponsTest, RandomWeaponFollowsTheRandomSource) {
    // Indexed by the draw modulo 4, so the order of the rows is part of what is tested.
    const struct {
        int type;
        float lifetime;
        float speed;
        Sound sound;
    } weapons[] = {
        {TYPE_BULLET, 1000, 1, SHOT},
        {TYPE_LIGHTNING, 7, 100, LIGHTNING},
        {TYPE_SHREDDER, 500, 1, SILENT},
        {TYPE_RAIL, 1, 100, SILENT},
    };
    bool seen[4] = {};
    // Tries seeds until every weapon has come up, at most up to 199; the check after the loop
    // fails if one never did.
    for (unsigned seed = 1; seed < 200 && !(seen[0] && seen[1] && seen[2] && seen[3]); seed++) {
        tethership::srand(seed);
        const int r = tethership::rand() % 4;
        // Predicting r used up a draw, so the same seed is set again for the shot to draw that
        // number itself.
        tethership::srand(seed);
        Mix_HaltChannel(-1);
        const std::vector<Object*> made = fire(9);
        ASSERT_EQ(1u, made.size()) << seed;
        const Object* p = made[0];
        expectProjectile(p, enemy, weapons[r].type, weapons[r].lifetime);
        EXPECT_EQ(enemy->x, p->x);
        EXPECT_EQ(enemy->y, p->y);
        EXPECT_EQ(weapons[r].speed * bx, p->vx) << seed;
        EXPECT_EQ(weapons[r].speed * by, p->vy) << seed;
        EXPECT_EQ(enemy->angle, p->angle);
        expectSound(weapons[r].sound);
        // One draw per shot.
        EXPECT_EQ(
            [&] {
                tethership::srand(seed);
                tethership::rand();
                return tethership::rand();
            }(),
            tethership::rand());
        seen[r] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST_F(EnemyWeaponsTest, ShredderSpinTurnsItOnceInItsFirstStep) {
    const std::vector<Object*> made = fire(6);
    ASSERT_EQ(1u, made.size());
    Object* p = made[0];
    // The first step takes the angle from 0.7 to about 0.67; the second must leave it exactly
    // there, so the spin acts once and does not build up.
    p->update(1);
    EXPECT_FLOAT_EQ(enemy->angle - 0.03f, p->angle);
    const float turned = p->angle;
    p->update(1);
    EXPECT_EQ(turned, p->angle);
}

// The shot sounds are placed by the distance handed in: at 1000 px they are
// not played, although the enemy is much nearer.
TEST_F(EnemyWeaponsTest, SoundsUseTheGivenDistance) {
    // These kinds play a shot or BFG sound. Lightning is tested separately.
    for (int kind : {1, 2, 4, 12}) {
        // One turret serves as both links, which is enough here because only the sound is checked.
        if (kind == 2) {
            Object* t = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, TYPE_TURRET, 800, 100);
            enemy->turretLink1 = enemy->addChild(t, 5, 5, 0, true, false, false, true);
            enemy->turretLink2 = enemy->turretLink1;
            drawables.push_back(t);
        }
        Mix_HaltChannel(-1);
        fire(kind, 1000.0f);
        EXPECT_EQ(0, channelsBusy(1, 63)) << kind;
        // Just under the limit the sound must play, and once only, even for kind 4's four bullets.
        fire(kind, 999.0f);
        EXPECT_EQ(1, channelsBusy(4, 20)) << kind;
    }
}

// A lightning sound already playing is not restarted by a new volley.
TEST_F(EnemyWeaponsTest, LightningSoundIsNotRestartedWhilePlaying) {
    // A different sound occupies the channel, so a restart would be visible as a changed chunk.
    // Once the channel is halted, the next volley must play the lightning sound.
    Mix_PlayChannelTimed(lightningChannel, explodeSFX, 0, -1);
    fire(5);
    EXPECT_EQ(explodeSFX, Mix_GetChunk(lightningChannel));
    EXPECT_EQ(1, Mix_Playing(lightningChannel));
    Mix_HaltChannel(lightningChannel);
    fire(5);
    EXPECT_EQ(1, channelsPlaying(lightningSFX, lightningChannel, lightningChannel));
}

}  // namespace
