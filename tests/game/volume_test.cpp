/*
 * Feeds made-up key events straight to handleVolumeKey and checks the levels heard, the mixer's
 * music volume and the on-screen sign. The levels are global and outlive a test, so the fixture
 * puts them back to 100 after each one. Times are passed in as plain numbers, so no test has to
 * wait.
 */
#include "game/volume.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_game.h"

namespace {

class VolumeTest : public HeadlessGame {
protected:
    void TearDown() override {
        startVolumes(100, 100);
        Mix_VolumeMusic(MIX_MAX_VOLUME);
        HeadlessGame::TearDown();
    }
};

SDL_Event keyDown(SDLKey key) {
    SDL_Event e;
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST_F(VolumeTest, KeysStepMuteAndStayInRange) {
    struct Case {
        int effects, music;  // the levels at start
        std::vector<SDLKey> keys;
        int heardEffects, heardMusic;
    };
    const Case cases[] = {
        {100, 100, {SDLK_MINUS, SDLK_MINUS}, 80, 100},
        {100, 100, {SDLK_EQUALS}, 100, 100},
        {5, 100, {SDLK_MINUS, SDLK_KP_PLUS}, 10, 100},
        {100, 60, {SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET, SDLK_RIGHTBRACKET}, 100, 70},
        {100, 100, {SDLK_n}, 0, 100},
        {100, 100, {SDLK_n, SDLK_n}, 100, 100},
        // A step while muted brings the sound back, then steps.
        {50, 50, {SDLK_m, SDLK_RIGHTBRACKET}, 50, 60},
        {50, 50, {SDLK_m, SDLK_LEFTBRACKET, SDLK_m}, 50, 0},
    };
    // Levels move in steps of 10 and stop at 0 and 100: effects at 5 go down to 0, not -5, so the
    // next plus gives 10. In the last case music at 50 is muted, the step down brings it back at
    // 40, and the second m silences it again.
    for (const Case& c : cases) {
        startVolumes(c.effects, c.music);
        for (SDLKey k : c.keys) EXPECT_TRUE(handleVolumeKey(keyDown(k), 0));
        EXPECT_EQ(c.heardEffects, effectsVolume.heard());
        EXPECT_EQ(c.heardMusic, musicVolume.heard());
        // The mixer's music volume follows.
        EXPECT_EQ(c.heardMusic * MIX_MAX_VOLUME / 100, Mix_VolumeMusic(-1));
    }
}

TEST_F(VolumeTest, OtherKeysAndEventsAreLeftAlone) {
    for (SDLKey k : {SDLK_p, SDLK_ESCAPE, SDLK_UP, SDLK_w, SDLK_q, SDLK_e, SDLK_SPACE})
        EXPECT_FALSE(handleVolumeKey(keyDown(k), 0)) << SDL_GetKeyName(k);
    SDL_Event up = keyDown(SDLK_MINUS);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(handleVolumeKey(up, 0));
    EXPECT_EQ(100, effectsVolume.heard());
}

TEST_F(VolumeTest, SignShowsForAMomentAfterAChange) {
    startVolumes(100, 100);
    EXPECT_FALSE(volumeSignDue(1000));
    handleVolumeKey(keyDown(SDLK_LEFTBRACKET), 1000);
    EXPECT_TRUE(volumeSignDue(1000));
    EXPECT_TRUE(volumeSignDue(1000 + VOLUME_SIGN_TIME));
    EXPECT_FALSE(volumeSignDue(1001 + VOLUME_SIGN_TIME));
    // 1000 was within the sign's time before, but the previous call found that time over and ended
    // the sign for good. The order of these checks therefore matters.
    EXPECT_FALSE(volumeSignDue(1000));
}

}  // namespace
