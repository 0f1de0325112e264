// The game's random source: integers 0..32767 from a seeded linear
// congruential generator. Everything random in the game (music choice, flame
// image, lightning zig-zags, the random weapon) draws from this one sequence,
// so a run is reproduced exactly by its seed and its input.
#pragma once

namespace tethership {

const int RANDOM_MAX = 32767;

void srand(unsigned seed);
int rand();
// (float)r * (float)(1/32767) for the next r: a float in [0, 1], exactly 1.0
// for r = 32767. Not the C library's drand48, whose result differs.
float drand48();

}  // namespace tethership
