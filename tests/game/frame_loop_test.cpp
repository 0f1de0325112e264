#include "game/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/startup.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

// A level with the assembled ship at rest and one object drifting at 1 px/ms,
// whose x counts the steps run.
class FrameLoopTest : public HeadlessGame {
protected:
    Object* counter = nullptr;

    void SetUp() override {
        HeadlessGame::SetUp();
        setTestTuning();
        shipMaxThrust = 0;  // no braking force: the ship stays where it is
        spawnX = 1000;
        spawnY = 1000;
        difficulty = 0;
        assembleShip();
        counter = addWorldObject(TYPE_NODE, 300, 300, 1.0f, 0);
        numEnemies = 1;
        input.ticks = 1000;
        resetFrameLoop();
    }

    FrameResult frameOf(Uint32 ms) {
        input.ticks += ms;
        return runFrame();
    }
};

TEST_F(FrameLoopTest, LongFrameIsCappedAtOneHundredSteps) {
    EXPECT_EQ(FRAME_CONTINUE, frameOf(250));
    EXPECT_EQ(100, dt);
    EXPECT_EQ(250u, maxFrameTime);
    EXPECT_EQ(400.0f, counter->x);
    EXPECT_EQ(1u, frameCount);

    EXPECT_EQ(FRAME_CONTINUE, frameOf(30));
    EXPECT_EQ(430.0f, counter->x);
    EXPECT_EQ(250u, maxFrameTime);
}

TEST_F(FrameLoopTest, ZeroFrameRunsNoStepButIsDrawnAndCounted) {
    input.hold(SDLK_ESCAPE);  // Escape is only seen at the start of a step
    SDL_FillRect(screen, nullptr, 0x123456);
    EXPECT_EQ(FRAME_CONTINUE, frameOf(0));
    EXPECT_EQ(0, dt);
    EXPECT_EQ(300.0f, counter->x);
    EXPECT_EQ(1u, frameCount);
    // The frame cleared the screen before drawing.
    EXPECT_NE(0x123456u, static_cast<Uint32*>(screen->pixels)[0] & 0xFFFFFF);
}

TEST_F(FrameLoopTest, TickCounterWrapIsHarmless) {
    input.ticks = 0xFFFFFFF0u;
    resetFrameLoop();
    input.ticks = 0x10;
    EXPECT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_EQ(0x20u, frameTime);
    EXPECT_EQ(32, dt);
    EXPECT_EQ(332.0f, counter->x);
}

TEST_F(FrameLoopTest, EscapeAbandonsTheFrameAtTheFirstStep) {
    input.hold(SDLK_ESCAPE);
    EXPECT_EQ(FRAME_ESCAPE, frameOf(5));
    EXPECT_EQ(300.0f, counter->x);
    EXPECT_EQ(0u, frameCount);
}

TEST_F(FrameLoopTest, EndTestChecksGameOverBeforeVictoryAndCountsNoFrame) {
    numEnemies = 0;
    EXPECT_EQ(FRAME_VICTORY, frameOf(10));
    gameOver = true;
    EXPECT_EQ(FRAME_GAME_OVER, frameOf(10));
    EXPECT_EQ(0u, frameCount);
}

TEST_F(FrameLoopTest, DeadObjectIsStillWalkedUntilTheCleanUp) {
    counter->type = TYPE_DEAD;  // the motion step skips it, but it stays listed
    // Out of the owning list, so that the clean-up unlinks it without
    // destroying it and it can still be looked at afterwards.
    objects.remove(counter);
    frameOf(1);
    EXPECT_EQ(300.0f, counter->x);
    EXPECT_TRUE(std::find(dynamicMasses.begin(), dynamicMasses.end(), counter) ==
                dynamicMasses.end());
    delete counter;
}

TEST_F(FrameLoopTest, QuitPrintsThisLevelsFrameStatistics) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            frameOf(10);
            frameOf(30);
            frameOf(20);
            // A new level resets the statistics.
            resetFrameLoop();
            frameOf(12);
            frameOf(16);
            frameOf(14);
            input.pushQuit();
            frameOf(8);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ("Average frame time: 16ms;  Maximum frame time: 16ms\n", readFile(out));
}

TEST_F(FrameLoopTest, QuitBeforeTheFirstFrameReportsZeroAverage) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            input.pushQuit();
            frameOf(7);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ("Average frame time: 0ms;  Maximum frame time: 7ms\n", readFile(out));
}

}  // namespace
