#include "audio/mix_limiter.h"

#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const float ATTACK_SECONDS = 0.005f;
const float RELEASE_SECONDS = 0.1f;

// Everything below is touched only on the mixer's thread once the limiter has
// started: the effects of one mixer buffer run first, channel by channel, and
// the post-mix step after them.
std::vector<int32_t> effectSum;   // interleaved stereo, one mixer buffer
std::vector<int> writtenSamples;  // per channel: how far into effectSum
LimiterState limiter;
bool limiting = false;
// Set by the game's thread, read by the mixer's.
std::atomic<int> effectsLevel{100};

void growSum(size_t samples) {
    if (effectSum.size() < samples) effectSum.resize(samples, 0);
}

// A channel effect, the last on its channel: adds the channel's samples to the
// wide sum at the channel's volume (as the mixer would) and leaves silence for
// the mixer to add. A channel's pieces of one buffer come in order.
void collectChannel(int channel, void* stream, int length, void*) {
    if (channel < 0 || channel >= static_cast<int>(writtenSamples.size())) return;
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    if (!chunk) return;
    const int volume = Mix_Volume(channel, -1) * chunk->volume / MIX_MAX_VOLUME;
    // The player's effects volume on top, in finer steps; at full volume the
    // sum is exactly the mixer's own.
    const int level = effectsLevel.load(std::memory_order_relaxed);
    int gain = volume;
    int unit = SDL_MIX_MAXVOLUME;
    if (level < 100) {
        gain = volume * level;
        unit = SDL_MIX_MAXVOLUME * 100;
    }
    Sint16* samples = static_cast<Sint16*>(stream);
    const int count = length / 2;
    const size_t at = static_cast<size_t>(writtenSamples[channel]);
    growSum(at + count);
    for (int i = 0; i < count; i++) {
        effectSum[at + i] += samples[i] * gain / unit;
        samples[i] = 0;
    }
    writtenSamples[channel] += count;
}

// After all channels: the music already in the stream plus the effects,
// limited into the stream.
void limitStream(void*, Uint8* stream, int length) {
    const int count = length / 2;
    growSum(count);
    Sint16* out = reinterpret_cast<Sint16*>(stream);
    for (int i = 0; i < count; i++) effectSum[i] += out[i];
    limitMix(effectSum.data(), out, count / 2, limiter);
    std::fill(effectSum.begin(), effectSum.end(), 0);
    std::fill(writtenSamples.begin(), writtenSamples.end(), 0);
}

}  // namespace

void limitMix(const int32_t* mix, Sint16* out, int frames, LimiterState& state) {
    const float rate = static_cast<float>(state.rate);
    const float attack = std::exp(-1.0f / (ATTACK_SECONDS * rate));
    const float release = std::exp(-1.0f / (RELEASE_SECONDS * rate));
    // The level each frame must fit: its own peak, raised ahead of a louder
    // frame later in the buffer (backwards) and held after a loud one
    // (forwards, continuing from the last buffer).
    std::vector<float> level(static_cast<size_t>(frames));
    float ahead = 0;
    for (int f = frames - 1; f >= 0; f--) {
        const float peak =
            static_cast<float>(std::max(std::abs(mix[2 * f]), std::abs(mix[2 * f + 1])));
        ahead = std::max(peak, ahead * attack);
        level[f] = ahead;
    }
    const float ceiling = static_cast<float>(LIMITER_CEILING);
    for (int f = 0; f < frames; f++) {
        state.envelope = std::max(level[f], state.envelope * release);
        if (state.envelope <= ceiling) {
            out[2 * f] = static_cast<Sint16>(mix[2 * f]);
            out[2 * f + 1] = static_cast<Sint16>(mix[2 * f + 1]);
            continue;
        }
        const float gain = ceiling / state.envelope;
        state.lowestGain = std::min(state.lowestGain, gain);
        state.limitedFrames++;
        for (int side = 0; side < 2; side++) {
            const long v = std::lround(static_cast<float>(mix[2 * f + side]) * gain);
            out[2 * f + side] =
                static_cast<Sint16>(std::clamp<long>(v, -LIMITER_CEILING, LIMITER_CEILING));
        }
    }
}

bool limiterHandles(int rate, Uint16 format, int channels) {
    return format == AUDIO_S16SYS && channels == 2 && rate > 0;
}

void startMixLimiter() {
    int rate = 0;
    Uint16 format = 0;
    int outputs = 0;
    const bool open = Mix_QuerySpec(&rate, &format, &outputs) != 0;
    if (!open || !limiterHandles(rate, format, outputs)) {
        // Effects already routed stay harmless: with no channel slots they
        // add nothing and leave the channel's sound as it is.
        if (open) Mix_SetPostMix(nullptr, nullptr);
        SDL_LockAudio();
        limiting = false;
        writtenSamples.clear();
        SDL_UnlockAudio();
        return;
    }
    const int channels = Mix_AllocateChannels(-1);
    SDL_LockAudio();
    writtenSamples.assign(static_cast<size_t>(channels), 0);
    // Room for a mixer buffer of 4096 stereo frames; grown on the mixer's
    // thread if a driver asks for more.
    effectSum.assign(2 * 4096, 0);
    limiter = LimiterState();
    limiter.rate = rate;
    limiting = true;
    SDL_UnlockAudio();
    Mix_SetPostMix(limitStream, nullptr);
}

bool mixLimiterActive() {
    return limiting;
}

void routeThroughLimiter(int channel) {
    if (!limiting || channel < 0 || channel >= static_cast<int>(writtenSamples.size())) return;
    // Moved to the end of the channel's effects if it is there already (after
    // a new placement, for instance); the mixer ignores a missing one.
    Mix_UnregisterEffect(channel, collectChannel);
    Mix_RegisterEffect(channel, collectChannel, nullptr, nullptr);
}

void setEffectsLevel(int percent) {
    effectsLevel.store(std::clamp(percent, 0, 100), std::memory_order_relaxed);
}

const LimiterState& mixLimiterState() {
    return limiter;
}
