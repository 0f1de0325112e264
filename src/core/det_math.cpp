#include "core/det_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Polynomials and constants are the classic minimax ones of the freely
// distributable Sun math library (fdlibm), whose method this follows.

namespace {

int exponentOf(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff);
}

// Nearest integer of |x| < 2^51, ties to even, through the rounding of the
// addition itself.
double nearestInteger(double x) {
    const double shifter = 6755399441055744.0;  // 1.5 * 2^52
    return (x + shifter) - shifter;
}

// sin(x + y) and cos(x + y) for |x + y| <= pi/4, y the small tail of x.
double sinKernel(double x, double y) {
    const double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double w = z * z;
    const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    const double v = z * x;
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double cosKernel(double x, double y) {
    const double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double one = 1.0 - hz;
    return one + (((1.0 - one) - hz) + (z * r - x * y));
}

// x = n * pi/2 + (head + tail), |head + tail| <= pi/4 (about), pi/2 taken in
// three pieces so that the products by n are exact while they matter.
int reduce(double x, double& head, double& tail) {
    const double invPio2 = 6.36619772367581382433e-01;
    const double pio2_1 = 1.57079632673412561417e+00, pio2_1t = 6.07710050650619224932e-11;
    const double pio2_2 = 6.07710050630396597660e-11, pio2_2t = 2.02226624879595063154e-21;
    const double pio2_3 = 2.02226624871116645580e-21, pio2_3t = 8.47842766036889956997e-32;
    const double n = nearestInteger(x * invPio2);
    double r = x - n * pio2_1;
    double w = n * pio2_1t;
    head = r - w;
    const int e = exponentOf(x);
    if (e - exponentOf(head) > 16) {  // cancellation: take the next piece
        double t = r;
        w = n * pio2_2;
        r = t - w;
        w = n * pio2_2t - ((t - r) - w);
        head = r - w;
        if (e - exponentOf(head) > 49) {
            t = r;
            w = n * pio2_3;
            r = t - w;
            w = n * pio2_3t - ((t - r) - w);
            head = r - w;
        }
    }
    tail = (r - head) - w;
    return static_cast<int>(static_cast<int64_t>(n) & 3);
}

// The bits of 2/pi after the binary point, 64 to a word, enough for the
// largest double (whose lowest bit sits 971 places above the point) and a
// window of 192 bits beyond.
const uint64_t TWO_OVER_PI[] = {
    0xA2F9836E4E441529ull, 0xFC2757D1F534DDC0ull, 0xDB6295993C439041ull, 0xFE5163ABDEBBC561ull,
    0xB7246E3A424DD2E0ull, 0x06492EEA09D1921Cull, 0xFE1DEB1CB129A73Eull, 0xE88235F52EBB4484ull,
    0xE99C7026B45F7E41ull, 0x3991D639835339F4ull, 0x9C845F8BBDF9283Bull, 0x1FF897FFDE05980Full,
    0xEF2F118B5A0A6D1Full, 0x6D367ECF27CB09B7ull, 0x4F463F669E5FEA2Dull, 0x7527BAC7EBE5F17Bull,
    0x3D0739F78A5292EAull, 0x6BFB5FB11F8D5D08ull, 0x56033046FC7B6BABull, 0xF0CFBC209AF4361Dull,
};
const int TWO_OVER_PI_WORDS = sizeof TWO_OVER_PI / sizeof TWO_OVER_PI[0];

// 64 bits of 2/pi from bit `first` on (bit 1 is the first after the point;
// bits at 0 and before are the zeros of its integer part).
uint64_t twoOverPiBits(int first) {
    const int at = first - 1;
    if (at <= -64) return 0;
    if (at < 0) return TWO_OVER_PI[0] >> -at;
    const int word = at / 64, shift = at % 64;
    const uint64_t high = word < TWO_OVER_PI_WORDS ? TWO_OVER_PI[word] : 0;
    const uint64_t low = word + 1 < TWO_OVER_PI_WORDS ? TWO_OVER_PI[word + 1] : 0;
    return shift ? (high << shift) | (low >> (64 - shift)) : high;
}

// a * b = high * 2^64 + low, in 32-bit halves (no 128-bit type on i386).
void multiply64(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    const uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    low = (middle << 32) | (p00 & 0xffffffffu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

// a * b as head + tail exactly (Dekker: halves of 26 bits, no fused
// multiply-add, so every configuration rounds alike).
void exactProduct(double a, double b, double& head, double& tail) {
    const double split = 134217729.0;  // 2^27 + 1
    const double ca = split * a, cb = split * b;
    const double aHigh = ca - (ca - a), aLow = a - aHigh;
    const double bHigh = cb - (cb - b), bLow = b - bHigh;
    head = a * b;
    tail = ((aHigh * bHigh - head) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// The same as reduce for any finite |x| >= 2^20, exactly: x * 2/pi is
// worked out in integers with as many bits of 2/pi as x's exponent needs
// (Payne and Hanek's method). x = m * 2^e with m an integer of 53 bits; the
// bits of 2/pi worth 4 or more after the multiplication by m * 2^e only add
// whole turns and are skipped, and a window of 192 bits beyond leaves the
// fraction of a quarter turn at least 130 bits exact, while no double comes
// nearer than 2^-62 to a multiple of pi/2.
int reduceLarge(double x, double& head, double& tail) {
    const bool negative = x < 0;
    uint64_t bits;
    const double magnitude = std::fabs(x);
    std::memcpy(&bits, &magnitude, sizeof bits);
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = exponentOf(x) - 1075;
    // Window value W = bits e-1 .. e+190 of 2/pi; m * W has its binary
    // point 190 bits from the bottom.
    const int first = e - 1;
    const uint64_t w0 = twoOverPiBits(first), w1 = twoOverPiBits(first + 64),
                   w2 = twoOverPiBits(first + 128);
    uint64_t h0, l0, h1, l1, h2, l2;
    multiply64(m, w0, h0, l0);
    multiply64(m, w1, h1, l1);
    multiply64(m, w2, h2, l2);
    // p = p3 p2 p1 p0 (p3 not needed: it holds only whole turns).
    const uint64_t p0 = l2;
    const uint64_t p1 = l1 + h2;
    const uint64_t carry1 = p1 < l1 ? 1 : 0;
    const uint64_t p2 = l0 + h1 + carry1;  // wraps: only its low bits matter
    int quadrant = static_cast<int>((p2 >> 62) & 3);
    // The fraction of a quarter turn: 128 bits after the point.
    uint64_t fracHigh = (p2 << 2) | (p1 >> 62);
    uint64_t fracLow = (p1 << 2) | (p0 >> 62);
    bool below = false;
    if (fracHigh >> 63) {  // half a quarter turn or more: 1 - f from the next quarter
        quadrant = (quadrant + 1) & 3;
        below = true;
        fracLow = ~fracLow + 1;
        fracHigh = ~fracHigh + (fracLow == 0 ? 1 : 0);
    }
    // Normalised to a leading one, then as head + tail of a double.
    int shift = 0;
    if (fracHigh == 0) {
        fracHigh = fracLow;
        fracLow = 0;
        shift = 64;
    }
    if (fracHigh == 0) {
        head = tail = 0;
    } else {
        int lead = 0;
        while (!(fracHigh >> 63)) {
            fracHigh = (fracHigh << 1) | (fracLow >> 63);
            fracLow <<= 1;
            lead++;
        }
        shift += lead;
        const double fHead = std::ldexp(static_cast<double>(fracHigh >> 11), -53 - shift);
        // The next 53 bits (every conversion here is of at most 53 bits,
        // so exact in every build).
        const uint64_t rest = ((fracHigh & 0x7ff) << 42) | (fracLow >> 22);
        const double fTail = std::ldexp(static_cast<double>(rest), -106 - shift);
        // Times pi/2 (in two pieces), as head + tail.
        const double pio2 = 1.57079632679489655800e+00, pio2Low = 6.12323399573676603587e-17;
        double product, error;
        exactProduct(fHead, pio2, product, error);
        error += fHead * pio2Low + fTail * pio2;
        head = product + error;
        tail = error - (head - product);
    }
    if (below) head = -head, tail = -tail;
    if (negative) {
        head = -head, tail = -tail;
        quadrant = (4 - quadrant) & 3;
    }
    return quadrant;
}

// sin(x) when quadrantShift is 0, cos(x) when it is 1.
double sinOrCos(double x, int quadrantShift) {
    if (!std::isfinite(x)) return x - x;
    double head = x, tail = 0;
    int quadrant = 0;
    if (std::fabs(x) >= 1048576.0) {  // 2^20
        quadrant = reduceLarge(x, head, tail);
    } else if (std::fabs(x) > 0.7853981633974483) {
        quadrant = reduce(x, head, tail);
    }
    switch ((quadrant + quadrantShift) & 3) {
        case 0: return sinKernel(head, tail);
        case 1: return cosKernel(head, tail);
        case 2: return -sinKernel(head, tail);
        default: return -cosKernel(head, tail);
    }
}

}  // namespace

double detSin(double x) { return sinOrCos(x, 0); }

double detCos(double x) { return sinOrCos(x, 1); }

double detAtan(double x) {
    // atan(x) = atan(c) + atan((x - c) / (1 + c x)) around c = 0, 1/2, 1, 3/2, infinity.
    static const double atanHigh[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                      9.82793723247329054082e-01, 1.57079632679489655800e+00};
    static const double atanLow[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                     1.39033110312309984516e-17, 6.12323399573676603587e-17};
    static const double T[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                               1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                               9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                               6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                               4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                               1.62858201153657823623e-02};
    if (std::isnan(x)) return x + x;
    const bool negative = std::signbit(x);
    double a = std::fabs(x);
    if (a >= 7.3786976294838206464e19) {  // 2^66: atan is pi/2 to the last bit
        return negative ? -(atanHigh[3] + atanLow[3]) : atanHigh[3] + atanLow[3];
    }
    int id = -1;
    if (a < 0.4375) {
        if (a < 7.450580596923828125e-9) return x;  // 2^-27
        a = x;
    } else if (a < 0.6875) {
        id = 0, a = (2.0 * a - 1.0) / (2.0 + a);
    } else if (a < 1.1875) {
        id = 1, a = (a - 1.0) / (a + 1.0);
    } else if (a < 2.4375) {
        id = 2, a = (a - 1.5) / (1.0 + 1.5 * a);
    } else {
        id = 3, a = -1.0 / a;
    }
    const double z = a * a;
    const double w = z * z;
    const double s1 = z * (T[0] + w * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * T[10])))));
    const double s2 = w * (T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * T[9]))));
    if (id < 0) return a - a * (s1 + s2);
    const double result = atanHigh[id] - ((a * (s1 + s2) - atanLow[id]) - a);
    return negative ? -result : result;
}

double detAtan2(double y, double x) {
    const double pi = 3.1415926535897931160e+00, piLow = 1.2246467991473531772e-16;
    const double halfPi = 1.5707963267948965580e+00, quarterPi = 7.8539816339744827900e-01;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool yNegative = std::signbit(y), xNegative = std::signbit(x);
    if (y == 0) {
        if (!xNegative) return y;  // +-0 for x >= +0
        return yNegative ? -pi : pi;
    }
    if (x == 0) return yNegative ? -halfPi : halfPi;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            const double a = xNegative ? 3 * quarterPi : quarterPi;
            return yNegative ? -a : a;
        }
        if (!xNegative) return yNegative ? -0.0 : 0.0;
        return yNegative ? -pi : pi;
    }
    if (std::isinf(y)) return yNegative ? -halfPi : halfPi;
    const int k = exponentOf(y) - exponentOf(x);
    double z;
    if (k > 60) {  // |y/x| > 2^60
        z = halfPi + 0.5 * piLow;
        if (xNegative) return yNegative ? -z : z;
    } else if (xNegative && k < -60) {
        z = 0.0;
    } else {
        z = detAtan(std::fabs(y / x));
    }
    if (!xNegative) return yNegative ? -z : z;
    return yNegative ? (z - piLow) - pi : pi - (z - piLow);
}

namespace {

// The exact square of a as high + low, without fused multiply-add: a is split
// into two halves of 26 bits whose products are exact.
void exactSquare(double a, double& high, double& low) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double aHigh = c - (c - a);
    const double aLow = a - aHigh;
    high = a * a;
    low = ((aHigh * aHigh - high) + 2.0 * aHigh * aLow) + aLow * aLow;
}

}  // namespace

double detHypot(double x, double y) {
    x = std::fabs(x), y = std::fabs(y);
    if (std::isinf(x) || std::isinf(y)) return INFINITY;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x < y) {
        const double t = x;
        x = y, y = t;
    }
    if (y == 0 || x > y * 1.152921504606846976e18) return x;  // y/x < 2^-60: rounds to x
    // Scaled by a power of two (exact) away from overflow and underflow.
    double scale = 1.0;
    if (x > 0x1p500) {
        scale = 0x1p600, x *= 0x1p-600, y *= 0x1p-600;
    } else if (y < 0x1p-500) {
        scale = 0x1p-600, x *= 0x1p600, y *= 0x1p600;
    }
    double xx, xxLow, yy, yyLow;
    exactSquare(x, xx, xxLow);
    exactSquare(y, yy, yyLow);
    const double sum = xx + yy;
    const double sumLow = ((xx - sum) + yy) + xxLow + yyLow;
    // One Newton step on the rounded square root, with the exact residual.
    double h = std::sqrt(sum);
    double hh, hhLow;
    exactSquare(h, hh, hhLow);
    h += (((sum - hh) - hhLow) + sumLow) / (2.0 * h);
    return h * scale;
}
