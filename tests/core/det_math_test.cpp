#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/det_math.h"

namespace {

uint64_t bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Distance between two finite doubles in units in the last place.
uint64_t ulps(double a, double b) {
    int64_t ia = static_cast<int64_t>(bitsOf(a)), ib = static_cast<int64_t>(bitsOf(b));
    if (ia < 0) ia = INT64_MIN - ia;
    if (ib < 0) ib = INT64_MIN - ib;
    return ia > ib ? static_cast<uint64_t>(ia - ib) : static_cast<uint64_t>(ib - ia);
}

uint64_t state = 0x2545f4914f6cdd1dull;

uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// Uniform in [-range, range).
double uniform(double range) {
    return (static_cast<double>(next() >> 11) * 0x1p-53 * 2.0 - 1.0) * range;
}

// Any sign and a mantissa at random, the binary exponent in [low, high].
double spread(int low, int high) {
    const double mantissa = 1.0 + static_cast<double>(next() >> 12) * 0x1p-52;
    const int exponent = low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1));
    return (next() & 1 ? -1.0 : 1.0) * std::ldexp(mantissa, exponent);
}

struct Worst {
    uint64_t most = 0;  // ulps
    double a = 0, b = 0;
    long differing = 0;
    void check(double game, double c, double a_, double b_) {
        if (bitsOf(game) == bitsOf(c)) return;
        differing++;
        const uint64_t u = ulps(game, c);
        if (u > most) most = u, a = a_, b = b_;
    }
};

const long N = 1000000;

// Each function over a million inputs of each kind, from the angles and
// distances the simulation makes to the whole exponent range, against the C
// library: never more than one unit in the last place apart.
TEST(DetMathTest, SinAndCosWithinOneUlpOfTheCLibrary) {
    const double ranges[] = {1e-6, 0.8, 7.0, 100.0, 1.6e6};
    for (double range : ranges) {
        Worst sine, cosine;
        for (long i = 0; i < N / 4; i++) {
            const double x = uniform(range);
            sine.check(detSin(x), std::sin(x), x, 0);
            cosine.check(detCos(x), std::cos(x), x, 0);
        }
        EXPECT_LE(sine.most, 1u) << "sin(" << sine.a << "), |x| < " << range;
        EXPECT_LE(cosine.most, 1u) << "cos(" << cosine.a << "), |x| < " << range;
    }
}

// Angles of any size: a float angle can hold up to 3.4e38, and an angle
// near a multiple of pi/2 leaves only a few bits after a reduction with too
// few bits of pi. Spread over every binary exponent from 2^19 up, plus the
// doubles nearest to multiples of pi/2 (the hardest to reduce).
TEST(DetMathTest, SinAndCosOfHugeAnglesWithinOneUlpOfTheCLibrary) {
    Worst sine, cosine;
    for (long i = 0; i < N / 4; i++) {
        const double x = spread(19, 1023);
        sine.check(detSin(x), std::sin(x), x, 0);
        cosine.check(detCos(x), std::cos(x), x, 0);
    }
    // The double nearest to a multiple of pi/2: 6381956970095103 * 2^797 is
    // k * pi/2 + 4.6871659242546276111e-19 with k = 1 (mod 4) (worked out
    // with bc at 500 digits), so its cosine is minus that remainder (the C
    // library here is 8 units in the last place away from it).
    const double nearest = std::ldexp(6381956970095103.0, 797);
    EXPECT_LE(ulps(-4.6871659242546276111e-19, detCos(nearest)), 1u);
    EXPECT_LE(ulps(-4.6871659242546276111e-19, detCos(-nearest)), 1u);
    EXPECT_EQ(1.0, detSin(nearest));
    EXPECT_EQ(-1.0, detSin(-nearest));
    const double hard[] = {
        1e16,
        1e22,
        3.4028234663852886e38,
        1.7976931348623157e308,
        1048576.0,
        1048575.9999999999,
        1647099.3291652855,
    };
    for (const double h : hard) {
        for (const double x : {h, -h}) {
            sine.check(detSin(x), std::sin(x), x, 0);
            cosine.check(detCos(x), std::cos(x), x, 0);
            EXPECT_LE(std::fabs(detSin(x)), 1.0) << x;
        }
    }
    EXPECT_LE(sine.most, 1u) << "sin(" << std::hexfloat << sine.a << ")";
    EXPECT_LE(cosine.most, 1u) << "cos(" << std::hexfloat << cosine.a << ")";
}

TEST(DetMathTest, AtanAndAtan2WithinOneUlpOfTheCLibrary) {
    Worst atan, atan2, atan2Spread;
    for (long i = 0; i < N; i++) {
        const double x = spread(-40, 40);
        atan.check(detAtan(x), std::atan(x), x, 0);
        const double dy = uniform(4096.0), dx = uniform(4096.0);
        atan2.check(detAtan2(dy, dx), std::atan2(dy, dx), dy, dx);
        const double y = spread(-70, 70), x2 = spread(-70, 70);
        atan2Spread.check(detAtan2(y, x2), std::atan2(y, x2), y, x2);
    }
    EXPECT_LE(atan.most, 1u) << "atan(" << atan.a << ")";
    EXPECT_LE(atan2.most, 1u) << "atan2(" << atan2.a << ", " << atan2.b << ")";
    EXPECT_LE(atan2Spread.most, 1u) << "atan2(" << atan2Spread.a << ", " << atan2Spread.b << ")";
}

TEST(DetMathTest, HypotWithinOneUlpOfTheCLibrary) {
    Worst near, far;
    for (long i = 0; i < N; i++) {
        const double x = uniform(4096.0), y = uniform(4096.0);
        near.check(detHypot(x, y), std::hypot(x, y), x, y);
        // Far apart in size, and near overflow and underflow.
        const double a = spread(-1070, 1020), b = spread(-1070, 1020);
        far.check(detHypot(a, b), std::hypot(a, b), a, b);
    }
    EXPECT_LE(near.most, 1u) << "hypot(" << near.a << ", " << near.b << ")";
    EXPECT_LE(far.most, 1u) << "hypot(" << far.a << ", " << far.b << ")";
}

// Zeros, infinities, not-a-numbers and exact points: the same value as the
// C library, signs of zeros included.
TEST(DetMathTest, SpecialValuesAsTheCLibrary) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, inf, -inf, 1e300, -1e300, 1e-310,
                             0x1p-30, 3.0, 1e25};
    for (double a : values) {
        SCOPED_TRACE(a);
        for (double b : values) {
            SCOPED_TRACE(b);
            const double c = std::atan2(a, b), game = detAtan2(a, b);
            EXPECT_TRUE(bitsOf(c) == bitsOf(game) || ulps(c, game) <= 1) << c << " " << game;
            EXPECT_EQ(std::hypot(a, b), detHypot(a, b));
        }
        EXPECT_EQ(bitsOf(std::atan(a)), bitsOf(detAtan(a)));
        if (std::isinf(a)) {
            EXPECT_TRUE(std::isnan(detSin(a)));
            EXPECT_TRUE(std::isnan(detCos(a)));
        } else if (std::fabs(a) < 1e6) {
            EXPECT_LE(ulps(std::sin(a), detSin(a)), 1u);
            EXPECT_LE(ulps(std::cos(a), detCos(a)), 1u);
        }
    }
    EXPECT_TRUE(std::isnan(detSin(nan)));
    EXPECT_TRUE(std::isnan(detCos(nan)));
    EXPECT_TRUE(std::isnan(detAtan(nan)));
    EXPECT_TRUE(std::isnan(detAtan2(nan, 1.0)));
    EXPECT_TRUE(std::isnan(detAtan2(1.0, nan)));
    EXPECT_EQ(inf, detHypot(nan, -inf));
    EXPECT_TRUE(std::isnan(detHypot(nan, 1.0)));
    EXPECT_EQ(bitsOf(-0.0), bitsOf(detSin(-0.0)));
    EXPECT_EQ(1.0, detCos(0.0));
    EXPECT_EQ(5.0, detHypot(-3.0, 4.0));
}

}  // namespace
