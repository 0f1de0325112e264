// The events of a frame: the pointer, the hook buttons, the key state and a
// quit, as the frame loop drains them before its steps.
#include "game/events.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/sound.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "physics/hook_catch.h"
#include "physics/spring.h"
#include "player/controls.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

class PollEventsTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        assembleTestShip(1);
        keyState = nullptr;
        dt = 1;
    }
};

TEST_F(PollEventsTest, PointerFollowsMotionAndEveryButtonPress) {
    input.pushMouseMotion(10, 20);
    pollEvents();
    EXPECT_EQ(10, pointerX);
    EXPECT_EQ(20, pointerY);
    // Middle button and wheel: only the pointer is remembered.
    for (int button : {SDL_BUTTON_MIDDLE, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        input.pushMouseButton(button, 100 + button, 200 + button);
        pollEvents();
        EXPECT_EQ(100 + button, pointerX);
        EXPECT_EQ(200 + button, pointerY);
        EXPECT_FALSE(leftHookExtended);
        EXPECT_FALSE(rightHookExtended);
    }
    input.pushMouseButton(SDL_BUTTON_LEFT, 5, 6);
    input.pushMouseMotion(7, 8);
    pollEvents();
    EXPECT_EQ(7, pointerX);
    EXPECT_EQ(8, pointerY);
    input.pushMouseButton(SDL_BUTTON_RIGHT, 30, 40);
    pollEvents();
    EXPECT_EQ(30, pointerX);
    EXPECT_EQ(40, pointerY);
}

TEST_F(PollEventsTest, KeysAreFetchedOnceAndPointerWorldXUsesTheCamera) {
    camX = 250;
    camY = -40;
    input.pushMouseMotion(100, 60);
    pollEvents();
    EXPECT_EQ(input.keys, keyState);
    EXPECT_EQ(350.0f, pointerWorldX);
    EXPECT_EQ(20.0f, pointerWorldY());
    // A frame without steps leaves the world x as it was; y is read at use.
    dt = 0;
    input.pushMouseMotion(0, 0);
    camY = 10;
    pollEvents();
    EXPECT_EQ(350.0f, pointerWorldX);
    EXPECT_EQ(10.0f, pointerWorldY());
}

TEST_F(PollEventsTest, LeftClickLaunchesAndRightClickReleases) {
    input.pushMouseButton(SDL_BUTTON_LEFT, 400, 300);
    pollEvents();
    EXPECT_TRUE(leftHookExtended);
    EXPECT_FALSE(rightHookExtended);
    EXPECT_EQ(1, channelsPlaying(grappleSFX, leftHookChannel, leftHookChannel));

    Object* enemy = addWorldObject(TYPE_ENEMY, ship->x + 200, ship->y);
    catchWithHook(leftGrapHook, enemy);
    ASSERT_EQ(1u, springs.size());
    input.pushMouseButton(SDL_BUTTON_RIGHT, 400, 300);
    pollEvents();
    EXPECT_FALSE(leftHookGrappling);
    EXPECT_FALSE(enemy->grappled);
    // The chain stays on the enemy with a free node at its loose end.
    ASSERT_EQ(1u, springs.size());
    EXPECT_EQ(enemy, springs.front()->first);
    EXPECT_EQ(TYPE_NODE, springs.front()->second->type);
}

TEST_F(PollEventsTest, QuitPrintsTheStatisticsAndExitsCleanly) {
    const std::string out = testOutputPath();
    EXPECT_EXIT(
        {
            redirectStdout(out);
            input.ticks = 100;
            resetFrameLoop();
            numEnemies = 1;
            input.ticks += 20;
            runFrame();
            input.ticks += 10;
            runFrame();
            input.pushMouseMotion(1, 1);
            input.pushQuit();
            input.pushMouseButton(SDL_BUTTON_LEFT, 1, 1);
            input.ticks += 6;
            runFrame();
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ("Average frame time: 18ms;  Maximum frame time: 20ms\n", readFile(out));
}

}  // namespace
