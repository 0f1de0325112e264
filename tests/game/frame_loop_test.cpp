#include "game/frame_loop.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/quit_watch.h"
#include "game/startup.h"
#include "player/controls.h"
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

// Paused frames leave the statistics: a minute of pause is neither the
// longest frame nor part of the average, and its frames are not counted.
TEST_F(FrameLoopTest, PausedFramesStayOutOfTheQuitStatistics) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            frameOf(10);
            frameOf(20);
            input.pushKeyDown(SDLK_p);  // this frame's events begin the pause
            frameOf(30);
            frameOf(60000);             // the paused minute
            input.pushKeyDown(SDLK_p);  // began paused; its events end the pause
            frameOf(40);
            frameOf(16);
            input.pushQuit();
            frameOf(8);
        },
        testing::ExitedWithCode(0), "");
    // Played: 10 + 20 + 30 + 16 + 8 ms over the four frames drawn unpaused.
    EXPECT_EQ("Average frame time: 21ms;  Maximum frame time: 30ms\n", readFile(out));
}

Object* watchedCounter = nullptr;

// At the process's end: where the counter got to, and what the answer to
// the quit left of the world (it gives the level back, as a level's end does).
void printWatchedCounter() {
    printf("counter at %g\n", static_cast<double>(watchedCounter->x));
    printf("objects left %zu\n", objects.size());
    delete watchedCounter;
}

// A quit asked for while a frame runs (here before its first step; a signal
// does the same at any moment) ends the game between two steps, without
// finishing the frame, with the statistics and status 0.
TEST_F(FrameLoopTest, QuitAskedIsAnsweredBetweenSteps) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            frameOf(10);
            // Out of the list that owns the world's objects, so that it
            // outlives the world given back at the quit and can be read.
            objects.remove(counter);
            watchedCounter = counter;
            atexit(printWatchedCounter);
            askQuit();
            frameOf(50);
        },
        testing::ExitedWithCode(0), "");
    // The first frame's ten steps ran, none of the second's (whose time
    // counts, as a quit's frame always did).
    EXPECT_EQ(
        "Average frame time: 60ms;  Maximum frame time: 50ms\ncounter at 310\nobjects left 0\n",
        readFile(out));
}

// SIGTERM and SIGINT in the middle of a frame: the handlers note the quit
// (SDL's own handler still runs after them) and the next step answers.
TEST_F(FrameLoopTest, QuitSignalsAreAnsweredWithinTheFrame) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string out = testOutputPath();
        EXPECT_EXIT(
            {
                redirectStdout(out);
                watchQuit();
                frameOf(20);
                raise(signal);
                frameOf(100);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ("Average frame time: 120ms;  Maximum frame time: 100ms\n", readFile(out))
            << signal;
    }
}

// A main thread that never comes back to a step (one endless drawing or
// step) is ended by the watchdog, with the same line and status, half a
// second after the signal.
TEST_F(FrameLoopTest, WatchdogEndsAGameThatDoesNotAnswer) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            watchQuit();
            frameOf(12);
            raise(SIGTERM);
            // SDL's handler ran too: its quit event waits for the next pump.
            SDL_PumpEvents();
            SDL_Event event;
            if (SDL_PollEvent(&event) && event.type == SDL_QUIT) puts("quit event queued");
            for (;;) pause();
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ("quit event queued\nAverage frame time: 12ms;  Maximum frame time: 12ms\n",
              readFile(out));
}

// A slow frame pumps SDL's events between its steps (the window's close
// button comes no other way), but its steps keep reading the keys fetched at
// its top, not SDL's live key array that pumping updates.
TEST_F(FrameLoopTest, PumpingInASlowFrameKeepsTheFramesKeys) {
    Uint8* live = SDL_GetKeyState(nullptr);
    live[SDLK_UP] = 1;
    keyState = live;
    const Uint32 now = SDL_GetTicks();
    checkQuitBetweenSteps(now);  // a frame just begun: nothing happens
    EXPECT_EQ(live, keyState);
    checkQuitBetweenSteps(now - 1000);  // a frame a second old pumps
    ASSERT_NE(live, keyState);
    live[SDLK_UP] = 0;
    live[SDLK_LEFT] = 1;
    EXPECT_EQ(1, keyState[SDLK_UP]);
    EXPECT_EQ(0, keyState[SDLK_LEFT]);
    live[SDLK_LEFT] = 0;
    // The next frame fetches the keys again.
    input.hold(SDLK_DOWN);
    frameOf(1);
    EXPECT_EQ(input.keys, keyState);
}

// A close of the window pumped in the middle of a slow frame is answered
// there.
TEST_F(FrameLoopTest, QuitEventPumpedInASlowFrameIsAnswered) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            frameOf(10);
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);  // in SDL's queue, as a pumped close would be
            checkQuitBetweenSteps(SDL_GetTicks() - 1000);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ("Average frame time: 10ms;  Maximum frame time: 10ms\n", readFile(out));
}

TEST(QuitPumpTest, OnlyLongFramesPumpAndNotAtEveryStep) {
    struct Case {
        Uint32 start, last, now;
        bool due;
    };
    const Case cases[] = {
        {1000, 1000, 1099, false},               // the frame is young
        {1000, 1000, 1100, true},                // old enough
        {1000, 1100, 1149, false},               // pumped 49 ms ago
        {1000, 1100, 1150, true},                // 50 ms ago
        {0xFFFFFFF0u, 0xFFFFFFF0u, 0x60, true},  // across a wrap of the ticks
        {0xFFFFFFF0u, 0xFFFFFFF0u, 0x10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.due, quitPumpDue(c.start, c.last, c.now)) << c.start << " " << c.now;
    }
}

}  // namespace
