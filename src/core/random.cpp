#include "core/random.h"

#include <cstdint>

namespace tethership {

static uint32_t state = 1;

void srand(unsigned seed) { state = seed; }

// The classic portable generator of the C standard's example: the high bits of
// a 32-bit LCG, which are the well-mixed ones.
int rand() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

float drand48() {
    const float scale = static_cast<float>(1.0 / RANDOM_MAX);
    return static_cast<float>(rand()) * scale;
}

}  // namespace tethership
