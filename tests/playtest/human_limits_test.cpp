// The human policy's limits, each on a small hand-made view.
#include "playtest/human.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/object.h"

namespace {

Seen thing(int id, int type, float x, float y, bool onScreen) {
    Seen s{};
    s.id = reinterpret_cast<const void*>(static_cast<intptr_t>(id));
    s.type = type;
    s.kind = type == TYPE_ENEMY ? 3 : 0;
    s.x = x;
    s.y = y;
    s.radius = 50;
    s.onScreen = onScreen;
    return s;
}

View viewAt(float timeMs, float shipX) {
    View v{};
    v.timeMs = timeMs;
    v.shipX = shipX;
    v.shipY = 1000;
    return v;
}

TEST(DelayLine, HandsOutTheNewestViewAReactionTimeOld) {
    DelayLine line(REACTION_MS);
    std::mt19937 rng(7);
    const float start = 20;
    float t = start;
    int handedOut = 0;
    for (int frame = 0; frame < 400; frame++) {
        const View* late = line.push(viewAt(t, t));  // the ship's x tells which frame
        const float frameMs = 20 + static_cast<float>(rng() % 14);  // uneven frames
        if (t - start < REACTION_MS) {
            EXPECT_EQ(late, nullptr) << "at " << t;  // nothing that old yet
            t += frameMs;
            continue;
        }
        ASSERT_NE(late, nullptr) << "at " << t;
        const float age = t - late->timeMs;
        EXPECT_GE(age, REACTION_MS) << "at " << t;
        // The next frame after the one handed out would have been too young.
        EXPECT_LT(age, REACTION_MS + 34) << "at " << t;
        EXPECT_EQ(late->shipX, late->timeMs);  // the very view stored then
        handedOut++;
        t += frameMs;
    }
    EXPECT_GT(handedOut, 380);
}

TEST(DelayLine, ShowsNothingBeforeAReactionTimeHasPassed) {
    DelayLine line(REACTION_MS);
    for (float t = 0; t < REACTION_MS; t += 25) EXPECT_EQ(line.push(viewAt(t, 0)), nullptr);
    const View* late = line.push(viewAt(REACTION_MS, 5));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->timeMs, 0);
}

TEST(RadarEye, QuantisesOffScreenThingsAndMergesSunsWithPlanets) {
    RadarEye eye;
    View v = viewAt(0, 1000);
    v.things = {thing(1, TYPE_SUN, 1000 + 1000, 1000 - 70, false),
                thing(2, TYPE_PLANET, 1000 - 1203, 1000 + 500, false),
                thing(3, TYPE_BLACK_HOLE, 1000 + 17, 1000 - 900, false),
                thing(4, TYPE_ENEMY, 1000 + 600, 1000 + 613, false),
                thing(5, TYPE_NODE, 1000 - 700, 1000, false),
                thing(6, TYPE_SUN, 1000 + 100, 1000 + 37, true)};
    const View seen = eye.see(v);
    ASSERT_EQ(seen.things.size(), v.things.size());
    for (size_t i = 0; i < v.things.size(); i++) {
        const Seen& truth = v.things[i];
        const Seen& s = seen.things[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.id, truth.id);
        if (truth.onScreen) {
            // On the screen the eye is exact.
            EXPECT_EQ(s.type, truth.type);
            EXPECT_EQ(s.x, truth.x);
            EXPECT_EQ(s.y, truth.y);
            continue;
        }
        // A radar pixel's centre, relative to the ship, within half a pixel.
        const float rx = s.x - v.shipX, ry = s.y - v.shipY;
        EXPECT_EQ(std::fmod(rx + 100 * RADAR_CELL, RADAR_CELL), RADAR_CELL / 2);
        EXPECT_EQ(std::fmod(ry + 100 * RADAR_CELL, RADAR_CELL), RADAR_CELL / 2);
        EXPECT_LE(std::fabs(s.x - truth.x), RADAR_CELL / 2);
        EXPECT_LE(std::fabs(s.y - truth.y), RADAR_CELL / 2);
        EXPECT_EQ(s.kind, 0);  // a dot has no kind
    }
    // The sun and the planet are the same green dot; the black hole is a
    // ring; an enemy a red dot; a chain node looks like a mine.
    EXPECT_EQ(seen.things[0].type, TYPE_PLANET);
    EXPECT_EQ(seen.things[1].type, TYPE_PLANET);
    EXPECT_EQ(seen.things[0].radius, seen.things[1].radius);
    EXPECT_EQ(seen.things[2].type, TYPE_BLACK_HOLE);
    EXPECT_EQ(seen.things[3].type, TYPE_ENEMY);
    EXPECT_EQ(seen.things[4].type, TYPE_MINE);
    EXPECT_EQ(seen.things[5].type, TYPE_SUN);
}

TEST(RadarEye, RemembersWhatItSawOnTheScreen) {
    RadarEye eye;
    View v = viewAt(0, 1000);
    v.things = {thing(1, TYPE_SUN, 1200, 1000, true)};
    eye.see(v);
    v = viewAt(30, 1000);
    v.things = {thing(1, TYPE_SUN, 1700, 1000, false)};
    const View later = eye.see(v);
    EXPECT_EQ(later.things[0].type, TYPE_SUN);
    EXPECT_EQ(later.things[0].radius, 50);
}

TEST(RadarEye, TellsADotsVelocityFromHowItMoved) {
    RadarEye eye;
    View v;
    for (int frame = 0; frame <= 40; frame++) {
        v = viewAt(frame * 25.0f, 1000);
        v.things = {thing(1, TYPE_ENEMY, 1000 + 900 + 0.4f * frame * 25.0f, 1000, false)};
        v.things[0].vx = 99;  // the exact figure is not what a dot shows
        v = eye.see(v);
    }
    // 0.4 px/ms, to within a radar pixel over the span it looks back.
    EXPECT_NEAR(v.things[0].vx, 0.4f, RADAR_CELL / RADAR_VELOCITY_SPAN_MS);
    EXPECT_NEAR(v.things[0].vy, 0.0f, 1e-6f);
}

TEST(Extrapolate, MovesEverythingAlongItsVelocity) {
    View v = viewAt(100, 1000);
    v.shipVx = 0.5f;
    v.things = {thing(1, TYPE_ENEMY, 0, 0, true)};
    v.things[0].vy = -0.2f;
    extrapolate(v, 250);
    EXPECT_FLOAT_EQ(v.shipX, 1125);
    EXPECT_FLOAT_EQ(v.shipY, 1000);
    EXPECT_FLOAT_EQ(v.things[0].y, -50);
    EXPECT_FLOAT_EQ(v.timeMs, 350);
}

TEST(AimNoise, MissesWithTheRightSpread) {
    AimNoise noise(3);
    const int n = 20000;
    double sum[2] = {0, 0}, squares[2] = {0, 0};
    for (int i = 0; i < n; i++) {
        Hands hands;
        hands.pointerX = 400;
        hands.pointerY = 300;
        hands.moved = true;
        noise.apply(hands);
        const double e[2] = {hands.pointerX - 400.0, hands.pointerY - 300.0};
        for (int a = 0; a < 2; a++) {
            sum[a] += e[a];
            squares[a] += e[a] * e[a];
        }
    }
    for (int a = 0; a < 2; a++) {
        const double mean = sum[a] / n;
        const double sd = std::sqrt(squares[a] / n - mean * mean);
        EXPECT_NEAR(mean, 0.0, 0.3) << "axis " << a;
        EXPECT_NEAR(sd, AIM_SIGMA, 0.3) << "axis " << a;
    }
    // A pointer that does not move is left alone.
    Hands still;
    noise.apply(still);
    EXPECT_EQ(still.pointerX, 400);
    EXPECT_EQ(still.pointerY, 300);
}

TEST(RateLimiter, NeverChangesMoreOftenThanAllowedAndLosesNoClick) {
    RateLimiter limiter(CHANGES_PER_SECOND);
    std::mt19937 rng(11);
    std::vector<float> changeTimes;
    bool last[SDLK_LAST] = {};
    int clicksWanted = 0, clicksMade = 0;
    long asked = 0;
    bool wishedLeft = false, wishedUp = false;
    float t = 0;
    for (int frame = 0; frame < 2000; frame++) {
        t += 20 + static_cast<float>(rng() % 14);
        Hands hands;
        // A restless player: new keys nearly every frame, clicks often.
        hands.keys[SDLK_LEFT] = rng() % 2;
        hands.keys[SDLK_UP] = rng() % 2;
        hands.leftClick = rng() % 10 == 0;
        clicksWanted += hands.leftClick;
        if (hands.leftClick || hands.keys[SDLK_LEFT] != wishedLeft || hands.keys[SDLK_UP] != wishedUp)
            asked++;
        wishedLeft = hands.keys[SDLK_LEFT];
        wishedUp = hands.keys[SDLK_UP];
        limiter.filter(hands, t);
        clicksMade += hands.leftClick;
        bool changed = hands.leftClick || hands.rightClick;
        for (int k = 0; k < SDLK_LAST; k++) {
            if (hands.keys[k] != last[k]) changed = true;
            last[k] = hands.keys[k];
        }
        if (changed) changeTimes.push_back(t);
    }
    // In every second, at most the allowed number of changes...
    for (size_t i = 0; i + CHANGES_PER_SECOND < changeTimes.size(); i++)
        EXPECT_GE(changeTimes[i + CHANGES_PER_SECOND] - changeTimes[i], 1000.0f) << "change " << i;
    // ...and about that many: the player is restless, not frozen.
    const float seconds = t / 1000.0f;
    EXPECT_GE(changeTimes.size(), static_cast<size_t>((CHANGES_PER_SECOND - 1) * seconds));
    // Clicks that waited are made later, not lost (several waiting make one).
    EXPECT_GT(clicksMade, clicksWanted / 3);
    EXPECT_LE(clicksMade, clicksWanted);
    // The report's counts: every wish for a change, and the changes made.
    EXPECT_EQ(limiter.asked, asked);
    EXPECT_EQ(limiter.made, static_cast<long>(changeTimes.size()));
}

TEST(RateLimiter, LetsASteadyHandThrough) {
    RateLimiter limiter(CHANGES_PER_SECOND);
    for (int frame = 0; frame < 200; frame++) {
        Hands hands;
        hands.keys[SDLK_RIGHT] = true;
        limiter.filter(hands, frame * 25.0f);
        EXPECT_TRUE(hands.keys[SDLK_RIGHT]) << frame;
    }
    // Pressing the key was the one change asked for and made.
    EXPECT_EQ(limiter.asked, 1);
    EXPECT_EQ(limiter.made, 1);
}

}  // namespace
