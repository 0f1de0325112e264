/*
 * Checks the placement arithmetic on its own, then plays effects through the mixer and inspects
 * its channels. The fixture tests start sounds by group tag, then read back which channels play,
 * which chunk they hold and how loud they are.
 */
#include <gtest/gtest.h>

#include "audio/sound.h"
#include "support/headless_game.h"

namespace {

TEST(SoundPlacementTest, AngleIsTheArctangentOfTheRawDifference) {
    const struct {
        float dx;
        int degrees;
    } cases[] = {{0.0f, 0}, {0.5f, 26}, {1.0f, 45}, {3.0f, 71}, {100.0f, 89},
                 {-0.5f, -26}, {-100.0f, -89}, {-1000.0f, -89}};
    // The fraction is dropped toward zero: atan(0.5) is 26.57 degrees and gives 26, and -0.5 gives
    // -26.
    for (const auto& c : cases) EXPECT_EQ(c.degrees, soundAngle(c.dx)) << c.dx;
}

TEST(SoundPlacementTest, DistanceIsScaledIntoAByte) {
    const struct {
        float dist;
        int scaled;
    } cases[] = {{0.0f, 0}, {3.9f, 0}, {4.0f, 1}, {500.0f, 127}, {999.9f, 254}};
    // Matches dist * 255 / 1000 cut to an integer: 3.9 gives 0.99, so 0, and 4.0 gives 1.02, so 1.
    for (const auto& c : cases) EXPECT_EQ(c.scaled, soundDistance(c.dist)) << c.dist;
}

class SoundTest : public HeadlessGame {
protected:
    int playingIn(int first, int last) {
        int n = 0;
        for (int ch = first; ch <= last; ch++) n += Mix_Playing(ch);
        return n;
    }
};

TEST_F(SoundTest, SourcesAtTheRangeAreSilent) {
    playSFX(explodeSFX, explodeTag, 1000.0f, 1000.0f);
    EXPECT_EQ(0, playingIn(33, 40));
    playSFX(explodeSFX, explodeTag, 999.9f, 999.9f);
    EXPECT_EQ(1, playingIn(33, 40));
}

TEST_F(SoundTest, FullGroupCutsOffItsOldestSound) {
    for (int i = 0; i < 17; i++) {
        playSFX(explodeSFX, shot1Tag, 0, 0);
        // Mixer start times are in milliseconds, so the gap leaves one clear oldest channel.
        SDL_Delay(2);
    }
    EXPECT_EQ(17, playingIn(4, 20));
    EXPECT_EQ(-1, Mix_GroupAvailable(shot1Tag));
    // Must be read before the next play, which reuses this channel.
    const int oldest = Mix_GroupOldest(shot1Tag);
    playSFX(shot1SFX, shot1Tag, 0, 0);
    EXPECT_EQ(17, playingIn(4, 20));
    EXPECT_EQ(shot1SFX, Mix_GetChunk(oldest));
    int replaced = 0;
    for (int ch = 4; ch <= 20; ch++) replaced += Mix_GetChunk(ch) == shot1SFX;
    EXPECT_EQ(1, replaced);
    // Nothing spilled into the other groups.
    EXPECT_EQ(0, playingIn(21, 63));
}

TEST_F(SoundTest, CollisionVolumeFollowsTheImpact) {
    playCollideSFX(37.9f, 10, 10);
    const int channel = Mix_GroupNewer(collideTag);
    ASSERT_NE(-1, channel);
    // Volume -1 only queries.
    EXPECT_EQ(37, Mix_Volume(channel, -1));
    playCollideSFX(1e12f, 10, 10);
    EXPECT_EQ(MIX_MAX_VOLUME, Mix_Volume(Mix_GroupNewer(collideTag), -1));
}

}  // namespace
