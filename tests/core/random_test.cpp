/*
 * Checks the seeded generator: its repeatability, its integer range and its float variant. The
 * tests draw from one shared state, so each seeds it first.
 */
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

TEST(RandomTest, SameSeedGivesSameSequence) {
    tethership::srand(1234);
    int first[20];
    for (int& value : first) value = tethership::rand();
    tethership::srand(1234);
    for (int value : first) EXPECT_EQ(value, tethership::rand());
}

TEST(RandomTest, ValuesCoverTheFifteenBitRange) {
    tethership::srand(99);
    int low = 32767, high = 0;
    long sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; i++) {
        const int r = tethership::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, tethership::RANDOM_MAX);
        low = std::min(low, r);
        high = std::max(high, r);
        sum += r;
    }
    EXPECT_EQ(0, low);
    EXPECT_EQ(32767, high);
    // Uniform draws average 32767 / 2 = 16383.5; over 200000 draws the mean's standard error is
    // about 21, so 100 is ample.
    EXPECT_NEAR(16383.5, static_cast<double>(sum) / n, 100.0);
}

TEST(RandomTest, Drand48StaysInTheUnitIntervalAndReachesOne) {
    // Find a seed whose first value is the largest, then check it maps to 1.
    unsigned seed = 0;
    // Has no upper bound: it ends only once some seed yields RANDOM_MAX first.
    for (;; seed++) {
        tethership::srand(seed);
        if (tethership::rand() == tethership::RANDOM_MAX) break;
    }
    // The search consumed that draw, so seed again.
    tethership::srand(seed);
    EXPECT_EQ(1.0f, tethership::drand48());

    tethership::srand(5);
    for (int i = 0; i < 100000; i++) {
        const float r = tethership::drand48();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
}

}  // namespace
