#include "audio/mix_limiter.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const int RATE = 22050;

// Interleaved stereo frames of a sine of the given amplitudes per side.
std::vector<int32_t> sine(int frames, double left, double right, double hz = 440) {
    std::vector<int32_t> mix(2 * frames);
    for (int f = 0; f < frames; f++) {
        const double s = std::sin(2 * M_PI * hz * f / RATE);
        mix[2 * f] = static_cast<int32_t>(std::lround(left * s));
        mix[2 * f + 1] = static_cast<int32_t>(std::lround(right * s));
    }
    return mix;
}

std::vector<Sint16> limited(const std::vector<int32_t>& mix, LimiterState& state) {
    std::vector<Sint16> out(mix.size());
    limitMix(mix.data(), out.data(), static_cast<int>(mix.size() / 2), state);
    return out;
}

int peak(const std::vector<Sint16>& out, size_t first = 0, size_t last = SIZE_MAX) {
    int p = 0;
    for (size_t i = first; i < std::min(last, out.size()); i++)
        p = std::max(p, std::abs(int{out[i]}));
    return p;
}

TEST(MixLimiterTest, AMixThatFitsPassesUnchanged) {
    const std::vector<int32_t> cases[] = {
        std::vector<int32_t>(2 * 4096, 0),
        sine(4096, LIMITER_CEILING, -LIMITER_CEILING),
        sine(4096, 1000, 25000, 3000),
        {LIMITER_CEILING, -LIMITER_CEILING, -1, 1, 0, 7},
    };
    for (const auto& mix : cases) {
        LimiterState state;
        const std::vector<Sint16> out = limited(mix, state);
        for (size_t i = 0; i < mix.size(); i++) ASSERT_EQ(mix[i], out[i]) << "sample " << i;
        EXPECT_EQ(0, state.limitedFrames);
    }
}

TEST(MixLimiterTest, AnOverloadIsTurnedDownToTheCeilingNotClipped) {
    // Twenty loud effects lined up: twenty times full scale.
    const double loud = 20.0 * 32767;
    const std::vector<int32_t> mix = sine(4096, loud, loud / 2);
    LimiterState state;
    const std::vector<Sint16> out = limited(mix, state);
    EXPECT_LE(peak(out), LIMITER_CEILING);
    EXPECT_GE(peak(out), LIMITER_CEILING * 95 / 100);
    // The same gain on both sides: the right stays half the left, so the
    // sound stays where it was placed.
    for (int f = 0; f < 4096; f++) {
        if (std::abs(out[2 * f]) < 1000) continue;
        ASSERT_NEAR(out[2 * f] / 2.0, out[2 * f + 1], 1.0) << "frame " << f;
    }
    // A steady overload is scaled, not flattened: every sample is the input
    // times one gain (give or take the 1 % the envelope sags between two
    // crests), where a saturating sum would cut the tops off. Before the first
    // crest the gain is still on its way down.
    int32_t loudest = 0;
    for (int32_t v : mix) loudest = std::max(loudest, std::abs(v));
    const double gain = static_cast<double>(LIMITER_CEILING) / loudest;
    for (int f = RATE / 440; f < 4096; f++)
        ASSERT_NEAR(mix[2 * f] * gain, out[2 * f], LIMITER_CEILING / 50) << "frame " << f;
    EXPECT_LT(state.lowestGain, 0.06f);
}

TEST(MixLimiterTest, GainFallsBeforeAPeakAndRecoversAfterIt) {
    // Quiet sound, then a short spike late in the first buffer, then the quiet
    // sound again over several buffers.
    const int frames = 4096;
    std::vector<int32_t> first = sine(frames, 8000, 8000);
    const int spike = 3000;
    for (int f = spike; f < spike + 200; f++) first[2 * f] = first[2 * f + 1] = 300000;
    LimiterState state;
    const std::vector<Sint16> out = limited(first, state);
    EXPECT_LE(peak(out), LIMITER_CEILING);
    // Well before the spike nothing changes; within the attack time before it
    // the sound is already turned down, so the spike does not start with a jump.
    for (int f = 0; f < spike - 1000; f++) ASSERT_EQ(first[2 * f], out[2 * f]) << f;
    const int before = spike - RATE / 1000;  // 1 ms ahead
    EXPECT_LT(std::abs(out[2 * before]), std::abs(first[2 * before]) / 2 + 1);
    EXPECT_GT(out[2 * spike], 20000);

    // Afterwards the gain comes back within about half a second and the
    // quiet sound passes unchanged again.
    std::vector<Sint16> later;
    for (int b = 0; b < 4; b++) later = limited(sine(frames, 8000, 8000), state);
    const std::vector<int32_t> again = sine(frames, 8000, 8000);
    for (size_t i = 0; i < again.size(); i++) ASSERT_EQ(again[i], later[i]) << i;
}

// Frames after a loud buffer until quiet sound passes unchanged again.
int recoveryFrames(int rate) {
    LimiterState state;
    state.rate = rate;
    limited(sine(1024, 100000, 100000), state);
    const std::vector<int32_t> quiet = sine(rate, 8000, 8000);
    const std::vector<Sint16> out = limited(quiet, state);
    int last = -1;
    for (size_t i = 0; i < quiet.size(); i++) {
        if (quiet[i] != out[i]) last = static_cast<int>(i / 2);
    }
    return last + 1;
}

// The limiter's times are times, whatever rate the mixer opened.
TEST(MixLimiterTest, ReleaseTakesTheSameTimeAtAnyRate) {
    const int at22050 = recoveryFrames(22050);
    const int at44100 = recoveryFrames(44100);
    EXPECT_GT(at22050, 22050 / 20);  // a while: the release is about 100 ms
    EXPECT_NEAR(2.0, static_cast<double>(at44100) / at22050, 0.1) << at22050 << " " << at44100;
}

TEST(MixLimiterTest, HandlesOnlySigned16BitStereo) {
    struct Case {
        int rate;
        Uint16 format;
        int channels;
        bool handled;
    };
    const Case cases[] = {
        {22050, AUDIO_S16SYS, 2, true},
        {44100, AUDIO_S16SYS, 2, true},
        {22050, AUDIO_S16SYS, 1, false},
        {22050, AUDIO_S16SYS, 6, false},
        {22050, AUDIO_U8, 2, false},
        {22050, AUDIO_S8, 2, false},
        {22050, AUDIO_U16SYS, 2, false},
        {22050, AUDIO_S16SYS == AUDIO_S16LSB ? AUDIO_S16MSB : AUDIO_S16LSB, 2, false},
        {0, AUDIO_S16SYS, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.handled, limiterHandles(c.rate, c.format, c.channels))
            << c.rate << " " << c.format << " " << c.channels;
    }
}

// The limiter asks the mixer what it opened: a format it cannot work on is
// left alone (nothing routed, no post-mix step), a rate it can is taken on.
TEST(MixLimiterTest, FollowsWhatTheMixerOpened) {
    ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO));
    struct Case {
        int rate;
        Uint16 format;
        int channels;
    };
    const Case cases[] = {{22050, AUDIO_U8, 1}, {44100, AUDIO_S16SYS, 2}, {22050, AUDIO_S16SYS, 1}};
    for (const Case& c : cases) {
        ASSERT_EQ(0, Mix_OpenAudio(c.rate, c.format, c.channels, 1024)) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(0, Mix_QuerySpec(&rate, &format, &channels));
        Mix_AllocateChannels(8);
        startMixLimiter();
        const bool handled = format == AUDIO_S16SYS && channels == 2;
        EXPECT_EQ(handled, mixLimiterActive()) << c.rate << " " << c.format << " " << c.channels;
        if (handled) {
            EXPECT_EQ(rate, mixLimiterState().rate);
        }
        Mix_CloseAudio();
    }
    SDL_Quit();
}

}  // namespace
