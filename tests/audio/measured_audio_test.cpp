// What the player hears, measured: the mixer's real output is written to a
// file by SDL's disk audio driver (signed 16-bit little-endian stereo at
// 22050 Hz) while short scenes run through the whole frame loop, and the
// tests compare the sound energy in stretches of that file.
//
// The disk driver mixes and writes one buffer at a time in real time, so an
// action shows up in the file some time after it happened. The scenes mark
// the length of the file as they act: nothing an action causes can lie
// before the mark taken just before it, and it is audible at the latest two
// buffers after it. Windows are chosen from these marks, never from the
// wall clock, so a loaded machine only makes the scenes last longer.
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/mix_limiter.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "game/volume.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

const int CHANNELS = 2;
// Sample frames per mixer buffer, as the game opens the device.
const long BUFFER_FRAMES = 4096;
// From an action to the first buffer that surely holds its effect: the
// buffer being mixed while it happened, and what the C library still holds.
const long LATENCY_FRAMES = 2 * BUFFER_FRAMES;
// Longest a scene waits for the driver or for a sound to end before the test
// gives up (a guard against hanging, not a measure of speed).
const Uint32 STALL_LIMIT_MS = 30000;

// The output file of the disk driver, read while it grows.
class DiskCapture {
public:
    explicit DiskCapture(const std::string& path) : path(path) {}

    // Sample frames written so far.
    long frames() const {
        struct stat info;
        if (stat(path.c_str(), &info) != 0) return 0;
        return static_cast<long>(info.st_size) / (CHANNELS * 2);
    }

    // Every sample written so far, interleaved left and right.
    std::vector<int16_t> samples() const {
        std::ifstream in(path, std::ios::binary);
        std::vector<int16_t> data;
        unsigned char bytes[2];
        while (in.read(reinterpret_cast<char*>(bytes), 2)) {
            data.push_back(static_cast<int16_t>(bytes[0] | (bytes[1] << 8)));
        }
        return data;
    }

private:
    std::string path;
};

// Sum of squared samples of one channel (0 left, 1 right) over the sample
// frames first..last-1.
double energy(const std::vector<int16_t>& data, long first, long last, int channel) {
    double sum = 0;
    for (long f = first; f < last && (f + 1) * CHANNELS <= static_cast<long>(data.size()); f++) {
        const double s = data[f * CHANNELS + channel];
        sum += s * s;
    }
    return sum;
}

double rms(const std::vector<int16_t>& data, long first, long last, int channel) {
    return last > first ? std::sqrt(energy(data, first, last, channel) / (last - first)) : 0;
}

// Root mean square of a loaded effect, one channel, as the mixer holds it
// (already in the output format).
double chunkRms(const Mix_Chunk* chunk) {
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const long n = chunk->alen / 2;
    double sum = 0;
    for (long i = 0; i < n; i += CHANNELS) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / (n / CHANNELS));
}

// Largest sample magnitude of a loaded effect.
int chunkPeak(const Mix_Chunk* chunk) {
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    int peak = 0;
    for (long i = 0; i < static_cast<long>(chunk->alen / 2); i++)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

// What the mix did over the sample frames first..last-1: samples pinned at
// either end of the 16-bit range (where the mixer's saturating sum
// overflows) and the largest magnitude.
struct Clipping {
    long clipped = 0;
    int peak = 0;
};

Clipping clipping(const std::vector<int16_t>& data, long first, long last) {
    Clipping c;
    const long end = std::min(last * CHANNELS, static_cast<long>(data.size()));
    for (long i = first * CHANNELS; i < end; i++) {
        if (data[i] == 32767 || data[i] == -32768) c.clipped++;
        c.peak = std::max(c.peak, std::abs(static_cast<int>(data[i])));
    }
    return c;
}

// Scripted input whose music never ends, so that no track starts and only
// the effects are heard.
class SceneInput : public ScriptedInput {
public:
    int playingMusic() override { return 1; }
};

class MeasuredAudioTest : public HeadlessGame {
protected:
    TempDir dir;
    std::string capturePath = dir.path() + "/mix.raw";
    DiskCapture capture{capturePath};
    SceneInput scene;

    void SetUp() override {
        // Set before SDL starts, over the dummy drivers the harness chose.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capturePath.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        HeadlessGame::SetUp();
        char driver[32] = "";
        SDL_AudioDriverName(driver, sizeof driver);
        ASSERT_STREQ("disk", driver);
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(1, Mix_QuerySpec(&frequency, &format, &channels));
        ASSERT_EQ(22050, frequency);
        ASSERT_EQ(AUDIO_S16LSB, format);
        ASSERT_EQ(CHANNELS, channels);
        setFrameInput(&scene);
    }

    // The ship of the given choice at (1000, 1000), at rest, in a level that
    // is not won (one enemy is still counted).
    void startScene(int shipChoice) {
        assembleTestShip(shipChoice, 1000, 1000);
        numEnemies = 1;
        scene.ticks = 100;
        resetFrameLoop();
    }

    // One game frame of 16 ms, then a pause so that the mixer keeps up.
    void frame() {
        scene.ticks += 16;
        runFrame();
        SDL_Delay(10);
    }

    // Runs frames until the file has grown to `frames` sample frames; false
    // when the driver stalls.
    bool runFramesUntil(long frames) {
        const Uint32 start = SDL_GetTicks();
        while (capture.frames() < frames) {
            if (SDL_GetTicks() - start > STALL_LIMIT_MS) return false;
            frame();
        }
        return true;
    }

    // Runs frames until no mixer channel plays any more and everything mixed
    // so far is in the file; the mark after the last sound, or -1 when a
    // sound never ends or the driver stalls.
    long runFramesUntilQuiet() {
        const Uint32 start = SDL_GetTicks();
        while (Mix_Playing(-1) > 0) {
            if (SDL_GetTicks() - start > STALL_LIMIT_MS) return -1;
            frame();
        }
        if (!runFramesUntil(capture.frames() + LATENCY_FRAMES)) return -1;
        return capture.frames();
    }
};

TEST_F(MeasuredAudioTest, ExplosionIsLouderOnItsOwnSide) {
    startScene(2);
    const float sides[] = {300.0f, -300.0f};  // right of the ship, then left
    long marks[3];
    marks[0] = runFramesUntilQuiet();
    ASSERT_GE(marks[0], 0);
    for (int i = 0; i < 2; i++) {
        // A chain node without health dies in the next step and explodes.
        addWorldObject(TYPE_NODE, 1000 + sides[i], 1000, 0, 0, 10, 8, 0);
        for (int f = 0; f < 20 && Mix_GroupNewer(explodeTag) < 0; f++) frame();
        ASSERT_GE(Mix_GroupNewer(explodeTag), 0) << "no explosion sound";
        marks[i + 1] = runFramesUntilQuiet();
        ASSERT_GE(marks[i + 1], 0);
    }
    const std::vector<int16_t> data = capture.samples();
    // One channel of the whole effect at full volume. Placed 300 pixels away,
    // the mixer's distance attenuation keeps about 70% of its amplitude.
    const double full = std::pow(chunkRms(explodeSFX), 2) * explodeSFX->alen / 4;
    for (int i = 0; i < 2; i++) {
        const int near = sides[i] > 0 ? 1 : 0;
        const double nearSide = energy(data, marks[i], marks[i + 1], near);
        const double farSide = energy(data, marks[i], marks[i + 1], 1 - near);
        SCOPED_TRACE(sides[i] > 0 ? "explosion on the right" : "explosion on the left");
        EXPECT_GT(nearSide, 0.1 * full);
        EXPECT_GT(nearSide, 10 * farSide);
    }
}

class MeasuredThrustTest : public MeasuredAudioTest,
                           public testing::WithParamInterface<std::pair<int, SDLKey>> {};

TEST_P(MeasuredThrustTest, ThrustLoopIsHeardOnlyWhileThrusting) {
    const int shipChoice = GetParam().first;
    const SDLKey thrustKey = GetParam().second;
    startScene(shipChoice);
    ASSERT_GE(runFramesUntilQuiet(), 0);
    // Started and paused at once, as at start-up; a buffer mixed in between
    // may hold a moment of it.
    startThrustLoop();
    const long idleStart = capture.frames() + LATENCY_FRAMES;
    const double expected = chunkRms(thrustSFX) * 40 / MIX_MAX_VOLUME;
    ASSERT_GT(expected, 10.0) << "the thrust sound is silent";

    // Coasting, thrusting, coasting: each phase runs until the file holds
    // four buffers of it (about 0.7 s of sound) past the latency.
    ASSERT_TRUE(runFramesUntil(idleStart + 4 * BUFFER_FRAMES));
    const long thrustStart = capture.frames();
    scene.hold(thrustKey);
    ASSERT_TRUE(runFramesUntil(thrustStart + 4 * BUFFER_FRAMES + LATENCY_FRAMES));
    const long thrustEnd = capture.frames();
    scene.release(thrustKey);
    ASSERT_TRUE(runFramesUntil(thrustEnd + 4 * BUFFER_FRAMES + LATENCY_FRAMES));
    const long end = capture.frames();

    const std::vector<int16_t> data = capture.samples();
    struct Window {
        const char* name;
        long first;
        long last;
        bool thrusting;
    } windows[] = {{"before thrust", idleStart, thrustStart, false},
                   {"thrusting", thrustStart + LATENCY_FRAMES, thrustEnd, true},
                   {"after thrust", thrustEnd + LATENCY_FRAMES, end, false}};
    for (const Window& w : windows) {
        for (int channel = 0; channel < CHANNELS; channel++) {
            const double level = rms(data, w.first, w.last, channel);
            SCOPED_TRACE(std::string(w.name) + ", channel " + std::to_string(channel));
            if (w.thrusting) {
                EXPECT_GT(level, 0.3 * expected);
            } else {
                EXPECT_LT(level, 0.02 * expected);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ships, MeasuredThrustTest,
                         testing::Values(std::make_pair(0, SDLK_UP), std::make_pair(1, SDLK_RIGHT),
                                         std::make_pair(2, SDLK_UP)));

TEST_F(MeasuredAudioTest, CollisionSoundFollowsTheImpact) {
    startScene(2);
    // Two chain nodes 100 pixels below the ship, a pixel apart, closing at
    // 2 v: the impact grows with the square of v.
    const float speeds[] = {0.03f, 0.055f, 0.1f};
    long marks[4];
    int volumes[3];
    marks[0] = runFramesUntilQuiet();
    ASSERT_GE(marks[0], 0);
    for (int i = 0; i < 3; i++) {
        const float v = speeds[i];
        const float health = 1e9f;  // nobody dies, so nothing explodes
        addWorldObject(TYPE_NODE, 1000 - 10.5f, 1100, v, 0, 10, 10, health);
        addWorldObject(TYPE_NODE, 1000 + 10.5f, 1100, -v, 0, 10, 10, health);
        volumes[i] = -1;
        for (int f = 0; f < 20 && volumes[i] < 0; f++) {
            frame();
            const int channel = Mix_GroupNewer(collideTag);
            if (channel >= 0) volumes[i] = Mix_Volume(channel, -1);
        }
        ASSERT_GT(volumes[i], 0) << "no collision sound at speed " << v;
        marks[i + 1] = runFramesUntilQuiet();
        ASSERT_GE(marks[i + 1], 0);
        // The pair drifts apart; clear it away before the next one.
        for (Object* o : dynamicMasses) {
            if (o->type == TYPE_NODE) o->type = TYPE_DEAD;
        }
        frame();
    }
    ASSERT_LT(volumes[0], volumes[1]);
    ASSERT_LT(volumes[1], volumes[2]);

    const std::vector<int16_t> data = capture.samples();
    double loudness[3];
    for (int i = 0; i < 3; i++) {
        // Straight below the ship: both channels alike.
        loudness[i] =
            energy(data, marks[i], marks[i + 1], 0) + energy(data, marks[i], marks[i + 1], 1);
        EXPECT_GT(loudness[i], 0) << i;
    }
    for (int i = 0; i < 2; i++) {
        // Louder with the impact, roughly as the square of the volume.
        const double expected = std::pow(static_cast<double>(volumes[i + 1]) / volumes[i], 2);
        EXPECT_GT(loudness[i + 1], loudness[i] * expected / 3)
            << "volumes " << volumes[i] << " and " << volumes[i + 1];
        EXPECT_LT(loudness[i + 1], loudness[i] * expected * 3)
            << "volumes " << volumes[i] << " and " << volumes[i + 1];
    }
}

// The worst the rules allow: every effect channel of the game sounding at
// once at full volume, all started in the same mixer buffer so their peaks
// line up, at the ship's own position (no distance or side attenuation), over
// the thrust loop and a music track. The sum is many times full scale; the
// limiter turns it down and not one sample clips.
TEST_F(MeasuredAudioTest, EveryChannelAtOnceDoesNotClip) {
    startScene(2);
    ASSERT_GE(runFramesUntilQuiet(), 0);
    // Ordinary levels play tracks 2..6; track 2 is the first level's.
    ASSERT_EQ(0, Mix_PlayMusic(musicTracks[1], -1)) << Mix_GetError();
    startThrustLoop();
    scene.hold(SDLK_UP);
    ASSERT_TRUE(runFramesUntil(capture.frames() + LATENCY_FRAMES));
    // The enemy fire group sounds whichever of its two effects peaks higher.
    Mix_Chunk* fire = chunkPeak(bfgSFX) > chunkPeak(shot1SFX) ? bfgSFX : shot1SFX;
    const long start = capture.frames();
    const long limitedBefore = mixLimiterState().limitedFrames;
    SDL_LockAudio();
    for (int i = 4; i <= 20; i++) playSFX(fire, shot1Tag, 0, 0);
    for (int i = 21; i <= 32; i++) playCollideSFX(1e6f, 0, 0);
    for (int i = 33; i <= 40; i++) playSFX(explodeSFX, explodeTag, 0, 0);
    playOnChannel(leftHookChannel, grappleSFX, 0);
    playOnChannel(rightHookChannel, grappleSFX, 0);
    playOnChannel(lightningChannel, lightningSFX, 0);
    const int playing = Mix_Playing(-1);
    SDL_UnlockAudio();
    EXPECT_EQ(1 + 17 + 12 + 8 + 3, playing);
    // The longest effect lasts 1.4 s: two seconds of mix hold all of them.
    ASSERT_TRUE(runFramesUntil(start + LATENCY_FRAMES + 2 * 22050));
    const long end = capture.frames();
    scene.release(SDLK_UP);
    Mix_HaltMusic();

    const Clipping c = clipping(capture.samples(), start, end);
    const int largestGroup =
        std::max({17 * chunkPeak(fire), 12 * chunkPeak(collideSFX), 8 * chunkPeak(explodeSFX)});
    printf(
        "every channel at once: %ld clipped samples of %ld, peak %d, largest group's lined-up "
        "peaks %d, lowest limiter gain %.3f\n",
        c.clipped, (end - start) * CHANNELS, c.peak, largestGroup, mixLimiterState().lowestGain);
    EXPECT_EQ(0, c.clipped);
    // The sum really was far beyond full scale, and the limiter brought it to
    // its ceiling rather than to some quieter level.
    EXPECT_GT(largestGroup, 2 * 32767);
    // A sound that went round the limiter would have been clipped in the
    // mixer's 16-bit sum first, and the limiter would then only ever see full
    // scale at most: it saw the whole sum.
    EXPECT_GT(mixLimiterState().limitedFrames, limitedBefore);
    EXPECT_LT(mixLimiterState().lowestGain, 0.5f);
    EXPECT_GE(c.peak, LIMITER_CEILING * 9 / 10);
    EXPECT_LE(c.peak, LIMITER_CEILING);
}

// A busy moment of a fight through the game's own paths: six objects die
// next to the ship in one step and six pairs collide hard around it in the
// same frame, over a music track.
TEST_F(MeasuredAudioTest, ExplosionsAndCollisionsTogetherDoNotClip) {
    startScene(2);
    ASSERT_GE(runFramesUntilQuiet(), 0);
    ASSERT_EQ(0, Mix_PlayMusic(musicTracks[1], -1)) << Mix_GetError();
    ASSERT_TRUE(runFramesUntil(capture.frames() + LATENCY_FRAMES));
    const long start = capture.frames();
    for (int i = 0; i < 6; i++) {
        // Chain nodes without health die in the next step and explode.
        addWorldObject(TYPE_NODE, 1000 + 60 * (i - 2.5f), 940, 0, 0, 10, 8, 0);
        // Two nodes a pixel apart closing fast: a hit far above full volume.
        const float x = 1000 + 60 * (i - 2.5f), health = 1e9f;
        addWorldObject(TYPE_NODE, x - 10.5f, 1080, 0.5f, 0, 10, 10, health);
        addWorldObject(TYPE_NODE, x + 10.5f, 1080, -0.5f, 0, 10, 10, health);
    }
    frame();
    int collisions = 0, explosions = 0;
    for (int ch = 21; ch <= 32; ch++) collisions += Mix_Playing(ch);
    for (int ch = 33; ch <= 40; ch++) explosions += Mix_Playing(ch);
    EXPECT_GE(collisions, 6);
    EXPECT_EQ(6, explosions);
    const long end = runFramesUntilQuiet();
    ASSERT_GE(end, 0);
    Mix_HaltMusic();

    const Clipping c = clipping(capture.samples(), start, end);
    printf(
        "explosions and collisions together: %ld clipped samples of %ld, peak %d, lowest limiter "
        "gain %.3f\n",
        c.clipped, (end - start) * CHANNELS, c.peak, mixLimiterState().lowestGain);
    EXPECT_EQ(0, c.clipped);
    // The pile-up went beyond full scale, and the limiter saw all of it (had
    // a sound gone round it, the mixer would have clipped the sum first).
    EXPECT_LT(mixLimiterState().lowestGain, 0.8f);
    // Louder than one explosion alone: the sounds really did pile up.
    EXPECT_GT(c.peak, chunkPeak(explodeSFX));
}

// The player's volumes: the thrust loop as the game sets it (channel volume
// 40) at the default, at half the effects volume, muted, and at the default
// again; then the same stretch of a music track at the default and at a
// quarter of the music volume.
TEST_F(MeasuredAudioTest, PlayerVolumesScaleEffectsAndMusic) {
    startScene(2);
    ASSERT_GE(runFramesUntilQuiet(), 0);
    startThrustLoop();
    scene.hold(SDLK_UP);
    const double expected = chunkRms(thrustSFX) * 40 / MIX_MAX_VOLUME;
    ASSERT_GT(expected, 10.0) << "the thrust sound is silent";
    // Each level for four buffers past the latency; the level of both sides.
    auto measure = [&](int effects) {
        startVolumes(effects, 100);
        const long start = capture.frames() + LATENCY_FRAMES;
        EXPECT_TRUE(runFramesUntil(start + 4 * BUFFER_FRAMES));
        const std::vector<int16_t> data = capture.samples();
        return (rms(data, start, capture.frames(), 0) + rms(data, start, capture.frames(), 1)) /
               2;
    };
    const double full = measure(100);
    const double half = measure(50);
    const double muted = measure(0);
    const double fullAgain = measure(100);
    scene.release(SDLK_UP);
    printf("thrust loop: %.1f at the default, %.1f at 50%%, %.1f muted, %.1f at the default "
           "again (the game's own level: %.1f)\n",
           full, half, muted, fullAgain, expected);
    EXPECT_GT(full, 0.3 * expected);
    EXPECT_GT(half, 0.4 * full);
    EXPECT_LT(half, 0.6 * full);
    EXPECT_LT(muted, 0.02 * full);
    EXPECT_GT(fullAgain, 0.9 * full);
    EXPECT_LT(fullAgain, 1.1 * full);

    // The loop never ends by itself.
    Mix_HaltChannel(thrustChannel);
    ASSERT_GE(runFramesUntilQuiet(), 0);
    auto music = [&](int percent) {
        startVolumes(100, percent);
        const long start = capture.frames();
        EXPECT_EQ(0, Mix_PlayMusic(musicTracks[1], 0)) << Mix_GetError();
        EXPECT_TRUE(runFramesUntil(start + LATENCY_FRAMES + 8 * BUFFER_FRAMES));
        Mix_HaltMusic();
        const std::vector<int16_t> data = capture.samples();
        const long from = start + LATENCY_FRAMES;
        return (rms(data, from, from + 8 * BUFFER_FRAMES, 0) +
                rms(data, from, from + 8 * BUFFER_FRAMES, 1)) /
               2;
    };
    const double musicFull = music(100);
    const double musicQuarter = music(25);
    startVolumes(100, 100);
    printf("music: %.1f at the default, %.1f at 25%%\n", musicFull, musicQuarter);
    ASSERT_GT(musicFull, 100.0) << "the track is silent";
    // The stretches line up to within a buffer or two of a track that
    // changes slowly: a loose band round a quarter.
    EXPECT_GT(musicQuarter, 0.15 * musicFull);
    EXPECT_LT(musicQuarter, 0.35 * musicFull);
}

}  // namespace
