// The last stage of the mix. The mixer adds its channels into 16 bits and
// saturates every sum that overflows, so a few loud effects starting together
// would be clipped into a harsh buzz. Instead every effect channel hands its
// samples (placed and at its volume, as the mixer would add them) to a wider
// sum here, and after the mixer has done its work that sum and the music go
// through a peak limiter: whatever stays below the ceiling is passed on
// unchanged, sample for sample; louder moments are turned down smoothly just
// enough to fit.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// Largest sample magnitude the limiter lets through (about -0.2 dB of full
// scale), so a sample at either end of the 16-bit range means clipping.
const int LIMITER_CEILING = 32000;

// What the limiter carries from one mixer buffer to the next.
struct LimiterState {
    int rate = 22050;        // sample frames a second, for its attack and release
    float envelope = 0;      // the peak level the gain follows, decaying
    float lowestGain = 1;    // the deepest cut so far, for measurements
    long limitedFrames = 0;  // sample frames turned down so far
};

// Limits `frames` interleaved stereo sample frames of mix into out. The gain
// falls ahead of a peak within the buffer (about 5 ms) and recovers after it
// (about 100 ms), the same on both sides so the placement stays.
void limitMix(const int32_t* mix, Sint16* out, int frames, LimiterState& state);

// Whether the limiter can work on what the mixer opened: signed 16-bit
// samples in the machine's byte order, two channels, a positive rate.
bool limiterHandles(int rate, Uint16 format, int channels);
// After the mixer is open and its channels allocated: asks the mixer what it
// opened and, if the limiter handles it, routes the effect channels through
// the limiter from now on; otherwise the mix passes untouched.
void startMixLimiter();
// Whether the running mixer's sound goes through the limiter.
bool mixLimiterActive();
// Hands the sound now started on channel to the limiter. Called after the
// sound is placed, because the mixer forgets a channel's effects whenever a
// sound on it ends or is cut off, and runs them in the order they were added.
void routeThroughLimiter(int channel);

// The player's effects volume, 0..100 percent of what the game asks for
// (default 100). Applied where the limiter gathers the effect channels, so
// the music is not touched; at 100 nothing is scaled.
void setEffectsLevel(int percent);

// The limiter the mixer runs (for measurements).
const LimiterState& mixLimiterState();
