#include "game/music_choice.h"

#include <gtest/gtest.h>

#include <set>

#include "audio/music.h"
#include "core/random.h"
#include "game/level.h"
#include "support/headless_game.h"

namespace {

TEST(MusicChoiceTest, OrdinaryLevelsPlayTracksTwoToSix) {
    bossLevel = false;
    tethership::srand(3);
    std::set<int> seen;
    for (int i = 0; i < 1000; i++) seen.insert(chooseMusicTrack());
    EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5}), seen);
}

TEST(MusicChoiceTest, BossLevelsPlayTheirBossTrack) {
    bossLevel = true;
    for (int track = 1; track <= 9; track++) {
        bossMusic = track;
        EXPECT_EQ(track - 1, chooseMusicTrack());
    }
    // A number that names no track gives an ordinary one.
    for (int invalid : {0, 10, -3}) {
        bossMusic = invalid;
        const int index = chooseMusicTrack();
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 5);
    }
}

class MusicTest : public HeadlessGame {};

TEST_F(MusicTest, TrackStartsOnlyWhenNoneIsPlaying) {
    bossLevel = true;
    bossMusic = 8;
    checkMusic();
    EXPECT_EQ(musicTracks[7], music);
    EXPECT_EQ(1, Mix_PlayingMusic());
    bossMusic = 2;
    checkMusic();  // still playing: nothing changes
    EXPECT_EQ(musicTracks[7], music);

    // When the track ends, the next check starts the boss track again.
    bossMusic = 8;
    musicDone();
    EXPECT_EQ(nullptr, music);
    EXPECT_EQ(0, Mix_PlayingMusic());
    checkMusic();
    EXPECT_EQ(musicTracks[7], music);
}

}  // namespace
