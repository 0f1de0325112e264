#include "game/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/images.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "game/startup.h"
#include "game/title_screen.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

class FramePacingTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        framePacing = true;
        // Line the pacing up with the scripted clock; waits from here on.
        input.pacingClock = 100000;
        paceFrame();
        input.delays.clear();
    }
    void TearDown() override {
        framePacing = false;
        HeadlessGame::TearDown();
    }
};

TEST_F(FramePacingTest, FrameDoneEarlySleepsOutTheRestOfItsPeriod) {
    struct Case {
        Uint32 work;  // ms the frame took
        std::vector<Uint32> waits;
    };
    const Case cases[] = {{0, {8}}, {1, {7}}, {7, {1}}, {8, {}}, {9, {}}, {150, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        input.pacingClock += c.work;
        paceFrame();
        EXPECT_EQ(c.waits, input.delays);
        input.delays.clear();
    }
}

TEST_F(FramePacingTest, SwitchedOffItNeverWaits) {
    framePacing = false;
    for (int i = 0; i < 3; i++) paceFrame();
    EXPECT_TRUE(input.delays.empty());
}

TEST_F(FramePacingTest, TitleLevelAndEndScreenFramesAreEachPacedOnce) {
    // Title: three shown frames, Space at the fourth.
    int frame = 0;
    input.onPump = [&](ScriptedInput& in) {
        if (++frame == 4) in.hold(SDLK_SPACE);
    };
    char shipPath[32];
    int choice;
    std::string map;
    titleScreen(screen, shipPath, &choice, &map);
    EXPECT_EQ(std::vector<Uint32>(3, 8), input.delays);
    input.onPump = nullptr;
    input.releaseAll();
    input.delays.clear();

    // A level: two frames, then one that begins a pause and a paused one.
    setTestTuning();
    assembleShip();
    numEnemies = 1;
    input.ticks = 1000;
    resetFrameLoop();
    input.tickStep = 10;
    runFrame();
    runFrame();
    input.pushKeyDown(SDLK_p);
    runFrame();
    runFrame();
    EXPECT_EQ(std::vector<Uint32>(4, 8), input.delays);
    input.delays.clear();

    // The end screen: shown for five seconds of 500 ms readings, ten frames.
    input.tickStep = 500;
    showEndScreen(gameOverImage);
    EXPECT_EQ(std::vector<Uint32>(10, 8), input.delays);
}

}  // namespace
