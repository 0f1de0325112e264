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

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/startup.h"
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

}  // namespace
