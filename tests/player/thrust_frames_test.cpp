// The thrust sound over whole frames: the controls show the flame, the sound
// follows it after the steps, and drawing hides it again.
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include "audio/sound.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "support/headless_game.h"
#include "support/player_world.h"

namespace {

class ThrustFramesTest : public HeadlessGame,
                         public testing::WithParamInterface<std::pair<int, SDLKey>> {};

TEST_P(ThrustFramesTest, FrameWithoutStepsAfterThrustPausesTheSound) {
    const int shipChoice = GetParam().first;
    assembleTestShip(shipChoice);  // halts every channel
    startThrustLoop();
    numEnemies = 1;
    input.ticks = 100;
    resetFrameLoop();
    input.hold(GetParam().second);
    input.ticks += 16;
    ASSERT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_EQ(0, Mix_Paused(thrustChannel)) << shipChoice;
    // The frame's drawing has hidden the flame; a frame of 0 ms runs no
    // control step to show it again, so the thrust pauses.
    ASSERT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_EQ(1, Mix_Paused(thrustChannel)) << shipChoice;
}

INSTANTIATE_TEST_SUITE_P(Ships, ThrustFramesTest,
                         testing::Values(std::make_pair(0, SDLK_UP), std::make_pair(1, SDLK_RIGHT),
                                         std::make_pair(2, SDLK_UP)));

}  // namespace
