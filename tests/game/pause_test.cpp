#include "game/pause.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>

#include "assets/images.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "game/startup.h"
#include "player/controls.h"
#include "player/hooks.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

// A level with the ship at rest and one object drifting at 1 px/ms, whose x
// counts the steps run.
class PauseTest : public HeadlessGame {
protected:
    Object* counter = nullptr;

    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(0, 1000, 1000);
        shipMaxThrust = 0;  // no braking force: the ship stays where it is
        counter = addWorldObject(TYPE_NODE, 300, 300, 1.0f, 0);
        numEnemies = 1;
        input.ticks = 1000;
        resetFrameLoop();
    }

    void TearDown() override {
        Mix_ResumeMusic();
        HeadlessGame::TearDown();
    }

    FrameResult frameOf(Uint32 ms) {
        input.ticks += ms;
        return runFrame();
    }

    // The screen's pixels, to compare whole pictures.
    std::string picture() {
        SDL_LockSurface(screen);
        std::string bytes(static_cast<char*>(screen->pixels), screen->pitch * screen->h);
        SDL_UnlockSurface(screen);
        return bytes;
    }
};

TEST_F(PauseTest, PauseKeysStopTheWorldAndThePausedTimeIsNeverFed) {
    for (SDLKey key : {SDLK_p, SDLK_PAUSE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        const float start = counter->x;
        EXPECT_EQ(FRAME_CONTINUE, frameOf(10));
        EXPECT_EQ(start + 10, counter->x);

        // The frame whose events begin the pause runs none of its steps.
        input.pushKeyDown(key);
        EXPECT_EQ(FRAME_CONTINUE, frameOf(12));
        EXPECT_TRUE(paused);
        EXPECT_EQ(start + 10, counter->x);
        // Long paused frames: nothing moves.
        EXPECT_EQ(FRAME_CONTINUE, frameOf(5000));
        EXPECT_EQ(FRAME_CONTINUE, frameOf(90));
        EXPECT_EQ(start + 10, counter->x);
        EXPECT_EQ(0, dt);

        // The frame that ends the pause began paused: no step either.
        input.pushKeyDown(key);
        EXPECT_EQ(FRAME_CONTINUE, frameOf(7000));
        EXPECT_FALSE(paused);
        EXPECT_EQ(start + 10, counter->x);
        // Then one ordinary frame's worth, not the paused seconds.
        EXPECT_EQ(FRAME_CONTINUE, frameOf(16));
        EXPECT_EQ(16, dt);
        EXPECT_EQ(start + 26, counter->x);
    }
}

TEST_F(PauseTest, LosingTheKeyboardOrBeingIconifiedPauses) {
    struct Case {
        const char* what;
        int gain;
        int state;
        bool pauses;
    };
    const Case cases[] = {
        {"input focus lost", 0, SDL_APPINPUTFOCUS, true},
        {"iconified", 0, SDL_APPACTIVE, true},
        {"iconified, focus and pointer gone", 0,
         SDL_APPACTIVE | SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS, true},
        {"pointer left the window", 0, SDL_APPMOUSEFOCUS, false},
        {"input focus gained", 1, SDL_APPINPUTFOCUS, false},
        {"restored", 1, SDL_APPACTIVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float start = counter->x;
        input.pushActive(c.gain, c.state);
        frameOf(10);
        EXPECT_EQ(c.pauses, paused);
        EXPECT_EQ(c.pauses ? start : start + 10, counter->x);
        if (paused) {
            // Getting the focus back does not resume: the player does.
            input.pushActive(1, c.state);
            frameOf(10);
            EXPECT_TRUE(paused);
            input.pushKeyDown(SDLK_p);
            frameOf(10);
            EXPECT_FALSE(paused);
        }
    }
}

TEST_F(PauseTest, EscapeLeavesThePausedLevelWithTheMusicBack) {
    ASSERT_EQ(0, Mix_PlayMusic(musicTracks[0], -1));
    input.pushKeyDown(SDLK_p);
    frameOf(10);
    ASSERT_TRUE(paused);
    EXPECT_EQ(1, Mix_PausedMusic());
    input.hold(SDLK_ESCAPE);
    EXPECT_EQ(FRAME_ESCAPE, frameOf(10));
    EXPECT_FALSE(paused);
    EXPECT_EQ(0, Mix_PausedMusic());
    EXPECT_EQ(300.0f, counter->x);
}

TEST_F(PauseTest, SoundAndMusicPauseAndTheThrustComesBackAsItWas) {
    ASSERT_EQ(0, Mix_PlayMusic(musicTracks[0], -1));
    startThrustLoop();  // starts paused, as when the ship is not thrusting
    const int effect = Mix_PlayChannelTimed(5, explodeSFX, -1, -1);
    ASSERT_EQ(5, effect);
    for (bool thrusting : {false, true}) {
        SCOPED_TRACE(thrusting ? "thrusting" : "not thrusting");
        if (thrusting) Mix_Resume(thrustChannel);
        pauseLevel();
        EXPECT_EQ(1, Mix_PausedMusic());
        EXPECT_EQ(1, Mix_Paused(thrustChannel));
        EXPECT_EQ(1, Mix_Paused(effect));
        resumeLevel();
        EXPECT_EQ(0, Mix_PausedMusic());
        EXPECT_EQ(thrusting ? 0 : 1, Mix_Paused(thrustChannel));
        EXPECT_EQ(0, Mix_Paused(effect));
    }
}

TEST_F(PauseTest, SignIsLaidOnceOverTheLastFrameUntilThePauseEnds) {
    frameOf(10);
    const std::string lastFrame = picture();
    // What the sign over that frame looks like.
    SDL_Surface* expected = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    SDL_Rect origin = {0, 0, 0, 0};
    SDL_BlitSurface(pausedImage, nullptr, expected, &origin);
    const std::string signed_(static_cast<char*>(expected->pixels),
                              expected->pitch * expected->h);
    SDL_FreeSurface(expected);
    ASSERT_NE(lastFrame, signed_);

    input.pushKeyDown(SDLK_PAUSE);
    frameOf(10);
    EXPECT_TRUE(picture() == signed_);
    // Later paused frames show the same picture: the sign is not laid again.
    frameOf(10);
    frameOf(10);
    EXPECT_TRUE(picture() == signed_);

    input.pushKeyDown(SDLK_PAUSE);
    frameOf(10);
    EXPECT_TRUE(picture() == lastFrame);  // the world drawn again, no sign
}

TEST_F(PauseTest, HooksAreNotLaunchedOrReleasedWhilePaused) {
    input.pushKeyDown(SDLK_p);
    frameOf(10);
    ASSERT_TRUE(paused);
    input.pushMouseButton(SDL_BUTTON_LEFT, 600, 200);
    frameOf(10);
    input.pushMouseButton(SDL_BUTTON_RIGHT, 600, 200);
    frameOf(10);
    EXPECT_FALSE(leftHookExtended);
    EXPECT_FALSE(rightHookExtended);
    // The pointer still follows the mouse, for the frame after the pause.
    EXPECT_EQ(600, pointerX);
    // Playing on, the next click launches.
    input.pushKeyDown(SDLK_p);
    frameOf(10);
    input.pushMouseButton(SDL_BUTTON_LEFT, 600, 200);
    frameOf(10);
    EXPECT_TRUE(leftHookExtended);
}

TEST_F(PauseTest, ANewLevelStartsUnpaused) {
    input.pushKeyDown(SDLK_p);
    frameOf(10);
    ASSERT_TRUE(paused);
    resetFrameLoop();
    EXPECT_FALSE(paused);
    frameOf(10);
    EXPECT_EQ(310.0f, counter->x);
}

}  // namespace
