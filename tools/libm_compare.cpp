// Measures how much the simulation's results could depend on the C library:
// runs the C library's sin, cos, atan2, atan and hypot and the game's own
// (core/det_math.h) over millions of inputs like those the simulation makes,
// in whatever configuration this program was built.
//
//   libm_compare [COUNT]            per function: hashes of the C library's
//       doubles and of them rounded to float, the same for the game's, and
//       how far the game's are from the C library's, in units in the last place
//   libm_compare --dump FILE [COUNT]  also writes the C library's doubles
//   libm_compare --diff FILE [COUNT]  compares this build's C library with
//       the doubles another build wrote: how many differ as doubles, as floats,
//       and in the values the simulation derives from them before a floor or
//       a conversion to float
// COUNT inputs per input set (default 2,000,000); the inputs are the same in
// every build (integer generator, exact conversions).
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/det_math.h"
#include "core/fpu.h"

namespace {

uint64_t state = 0x9e3779b97f4a7c15ull;

uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// A float k * 2^-shift - offset from the top 24 bits: exact in every build.
float gridFloat(int shift, float offset) {
    return static_cast<float>(static_cast<int32_t>(next() >> 40)) * std::ldexp(1.0f, -shift) -
           offset;
}

struct Input {
    double a, b;
};

enum Function { SIN, COS, ATAN2, ATAN, HYPOT };

struct InputSet {
    const char* name;
    Function function;
    // What the simulation derives from the result before a floor or a
    // conversion to float: the rounding that could turn a last-place
    // difference into a different game.
    const char* derived;
};

const InputSet SETS[] = {
    {"sin(ship angle)", SIN, "float(v)"},
    {"cos(ship angle)", COS, "float(v)"},
    {"sin(weapon angle +- pi/2)", SIN, "float(x + 25 v)"},
    {"cos(weapon angle)", COS, "float(x + 100 v)"},
    {"cos(connector angle)", COS, "floor(dist v)"},
    {"atan2(world dy, dx)", ATAN2, "float(v)"},
    {"atan(ratio)", ATAN, "float(v)"},
    {"hypot(world dx, dy)", HYPOT, "float(v)"},
    {"hypot(velocity)", HYPOT, "float(v)"},
};
const int NUM_SETS = sizeof SETS / sizeof SETS[0];

// The inputs of set s; b carries the second argument, or the float the
// derived value adds or multiplies.
Input makeInput(int s) {
    const double PI = 3.141592653589793;
    switch (s) {
        case 0:
        case 1:
            return {gridFloat(20, 8.0f), 0};  // [-8, 8)
        case 2: {
            const double a = gridFloat(21, 4.0f);
            return {(next() & 1) ? a + PI / 2.0 : a - PI / 2.0, gridFloat(12, 2048.0f)};
        }
        case 3:
            return {gridFloat(21, 4.0f), gridFloat(12, 2048.0f)};
        case 4:
            return {gridFloat(20, 8.0f), gridFloat(17, 64.0f) + 64.0f};
        case 5:
        case 7: {
            const float dx = gridFloat(12, 2048.0f) - gridFloat(12, 2048.0f);
            const float dy = gridFloat(12, 2048.0f) - gridFloat(12, 2048.0f);
            return {dy, dx};
        }
        case 6: {
            const float dx = gridFloat(12, 2048.0f), dy = gridFloat(12, 2048.0f);
            return {static_cast<double>(dy) / dx, 0};
        }
        default:
            return {gridFloat(23, 1.0f), gridFloat(23, 1.0f)};
    }
}

double callC(Function f, const Input& in) {
    switch (f) {
        case SIN:
            return sin(in.a);
        case COS:
            return cos(in.a);
        case ATAN2:
            return atan2(in.a, in.b);
        case ATAN:
            return atan(in.a);
        default:
            return hypot(in.a, in.b);
    }
}

double callGame(Function f, const Input& in) {
    switch (f) {
        case SIN:
            return detSin(in.a);
        case COS:
            return detCos(in.a);
        case ATAN2:
            return detAtan2(in.a, in.b);
        case ATAN:
            return detAtan(in.a);
        default:
            return detHypot(in.a, in.b);
    }
}

double derive(int s, double v, const Input& in) {
    switch (s) {
        case 2:
            return static_cast<float>(in.b + 25.0 * v);
        case 3:
            return static_cast<float>(in.b + 100.0 * v);
        case 4:
            return std::floor(in.b * v);
        default:
            return static_cast<float>(v);
    }
}

uint64_t bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Distance in units in the last place between two finite doubles.
uint64_t ulps(double a, double b) {
    int64_t ia = static_cast<int64_t>(bitsOf(a)), ib = static_cast<int64_t>(bitsOf(b));
    if (ia < 0) ia = INT64_MIN - ia;
    if (ib < 0) ib = INT64_MIN - ib;
    return ia > ib ? static_cast<uint64_t>(ia - ib) : static_cast<uint64_t>(ib - ia);
}

void mix(uint64_t& hash, double v) {
    const uint64_t bits = bitsOf(v);
    for (int i = 0; i < 8; i++) hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
}

}  // namespace

int main(int argc, char** argv) {
    setFpuPrecision();
    std::string mode, file;
    int arg = 1;
    if (arg + 1 < argc &&
        (std::strcmp(argv[arg], "--dump") == 0 || std::strcmp(argv[arg], "--diff") == 0)) {
        mode = argv[arg], file = argv[arg + 1];
        arg += 2;
    }
    const long count = arg < argc ? std::atol(argv[arg]) : 2000000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s [--dump FILE | --diff FILE] [COUNT]\n", argv[0]);
        return 2;
    }
    FILE* stream = nullptr;
    if (!mode.empty()) {
        stream = std::fopen(file.c_str(), mode == "--dump" ? "wb" : "rb");
        if (!stream) {
            std::perror(file.c_str());
            return 1;
        }
    }
    if (mode == "--diff") {
        std::printf("%-27s %9s %10s %11s %9s %s\n", "input set", "calls", "double≠", "float≠",
                    "derived≠", "derived value");
    } else {
        std::printf("%-27s %9s %16s %16s %16s %8s %8s\n", "input set", "calls", "C double hash",
                    "C float hash", "game hash", "≠C", "max ulp");
    }
    std::vector<double> other(static_cast<size_t>(count));
    int status = 0;
    for (int s = 0; s < NUM_SETS; s++) {
        uint64_t cHash = 1469598103934665603ull, cFloatHash = cHash, gameHash = cHash;
        uint64_t maxUlps = 0;
        long gameDiffers = 0, doubleDiffers = 0, floatDiffers = 0, derivedDiffers = 0;
        std::vector<double> mine(static_cast<size_t>(count));
        if (mode == "--diff" &&
            std::fread(other.data(), sizeof(double), other.size(), stream) != other.size()) {
            std::fprintf(stderr, "%s is shorter than this run\n", file.c_str());
            return 1;
        }
        for (long i = 0; i < count; i++) {
            const Input in = makeInput(s);
            const double c = callC(SETS[s].function, in);
            const double game = callGame(SETS[s].function, in);
            mine[static_cast<size_t>(i)] = c;
            mix(cHash, c);
            mix(cFloatHash, static_cast<float>(c));
            mix(gameHash, game);
            if (bitsOf(c) != bitsOf(game)) {
                gameDiffers++;
                const uint64_t u = ulps(c, game);
                if (u > maxUlps) maxUlps = u;
            }
            if (mode == "--diff") {
                const double theirs = other[static_cast<size_t>(i)];
                if (bitsOf(c) != bitsOf(theirs)) {
                    doubleDiffers++;
                    if (static_cast<float>(c) != static_cast<float>(theirs)) floatDiffers++;
                    if (derive(s, c, in) != derive(s, theirs, in)) derivedDiffers++;
                }
            }
        }
        if (mode == "--dump") std::fwrite(mine.data(), sizeof(double), mine.size(), stream);
        if (mode == "--diff") {
            std::printf("%-27s %9ld %9ld %10ld %9ld  %s\n", SETS[s].name, count, doubleDiffers,
                        floatDiffers, derivedDiffers, SETS[s].derived);
        } else {
            std::printf("%-27s %9ld %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %8ld %8" PRIu64
                        "\n",
                        SETS[s].name, count, cHash, cFloatHash, gameHash, gameDiffers, maxUlps);
        }
        if (maxUlps > 1) status = 1;
    }
    if (stream) std::fclose(stream);
    return status;
}
