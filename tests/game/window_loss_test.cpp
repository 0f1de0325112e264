// The X error handlers that end the game when its window or its X connection
// goes away. They are called here as Xlib would call them, without a server:
// the real window and the real server are in tests/e2e/window_loss.py.
#include "game/window_loss.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/frame_loop.h"
#include "support/headless_game.h"
#include "support/test_world.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

const unsigned long DRAWN = 0x200011;
const unsigned long TOP_LEVEL = 0x200003;
const unsigned long OTHER = 0x400001;

// Stands for SDL's handler, which the game's handler was installed over.
int passedOn = 0;
int handlerBefore(Display*, XErrorEvent*) {
    passedOn++;
    return 0;
}

// Stands for SDL_Quit, which start-up registers with atexit before the
// watch begins: it prints a line when armed.
bool sdlQuitArmed = false;
void sdlQuitStandIn() {
    if (sdlQuitArmed) printf("SDL clean-up\n");
}

class WindowLossTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        static bool standInRegistered = false;
        if (!standInRegistered) standInRegistered = atexit(sdlQuitStandIn) == 0;
        passedOn = 0;
        XSetErrorHandler(handlerBefore);
        watchWindowLoss({DRAWN, 0, TOP_LEVEL});
        SDL_PumpEvents();
        while (SDL_PollEvent(&event)) {
        }
    }
    void TearDown() override {
        XSetErrorHandler(nullptr);
        XSetIOErrorHandler(nullptr);
        HeadlessGame::TearDown();
    }

    // Calls the installed error handler as Xlib does for a failed request.
    static int fail(unsigned char code, unsigned long resource) {
        XErrorEvent error;
        memset(&error, 0, sizeof error);
        error.type = 0;
        error.error_code = code;
        error.resourceid = resource;
        const XErrorHandler installed = XSetErrorHandler(nullptr);
        XSetErrorHandler(installed);
        return installed(nullptr, &error);
    }
    // Hands an X event to the game's event filter as SDL hands on the events
    // it does not handle itself; returns whether the filter keeps it.
    static int windowSystemEvent(int type, unsigned long window) {
        SDL_SysWMmsg msg;
        memset(&msg, 0, sizeof msg);
        msg.subsystem = SDL_SYSWM_X11;
        msg.event.xevent.type = type;
        msg.event.xevent.xany.window = window;  // the window it is reported to
        if (type == DestroyNotify) msg.event.xevent.xdestroywindow.window = window;
        SDL_Event event;
        memset(&event, 0, sizeof event);
        event.type = SDL_SYSWMEVENT;
        event.syswm.msg = &msg;
        return SDL_GetEventFilter()(&event);
    }
    int quitsQueued() {
        int quits = 0;
        while (SDL_PollEvent(&event)) quits += event.type == SDL_QUIT;
        return quits;
    }

    SDL_Event event;
};

TEST_F(WindowLossTest, OnlyTheLossOfAGameWindowQueuesAQuit) {
    struct Case {
        const char* what;
        unsigned char code;
        unsigned long resource;
    };
    // Left to SDL's handler (which reports them and exits with status 1).
    const Case others[] = {
        {"another client's window is gone", BadWindow, OTHER},
        {"another drawable is gone", BadDrawable, OTHER},
        {"a bad match on the drawn window", BadMatch, DRAWN},
        {"a bad value about the top-level window", BadValue, TOP_LEVEL},
        {"no window id at all (0 stands for an unused slot)", BadWindow, 0},
    };
    int expectedPassedOn = 0;
    for (const Case& c : others) {
        fail(c.code, c.resource);
        EXPECT_EQ(++expectedPassedOn, passedOn) << c.what;
        EXPECT_EQ(0, quitsQueued()) << c.what;
    }

    // The drawn window destroyed under a put-image: one quit.
    EXPECT_EQ(0, fail(BadDrawable, DRAWN));
    EXPECT_EQ(expectedPassedOn, passedOn);
    EXPECT_EQ(1, quitsQueued());
    // Then every error is the loss's echo (more drawing, SDL's clean-up of
    // the windows): ignored, and no second quit.
    for (const Case& c : others) EXPECT_EQ(0, fail(c.code, c.resource)) << c.what;
    EXPECT_EQ(0, fail(BadWindow, TOP_LEVEL));
    EXPECT_EQ(expectedPassedOn, passedOn);
    EXPECT_EQ(0, quitsQueued());
}

TEST_F(WindowLossTest, TheTopLevelWindowCountsToo) {
    fail(BadWindow, TOP_LEVEL);
    EXPECT_EQ(0, passedOn);
    EXPECT_EQ(1, quitsQueued());
}

// SDL 1.2's queue holds 127 events: a quit refused by a full queue is queued
// by the next failure, which the next frame's drawing brings.
TEST_F(WindowLossTest, AQuitRefusedByAFullQueueIsQueuedLater) {
    SDL_Event filler;
    memset(&filler, 0, sizeof filler);
    filler.type = SDL_USEREVENT;
    int pushed = 0;
    while (SDL_PushEvent(&filler) == 0) pushed++;
    ASSERT_GT(pushed, 0);
    fail(BadDrawable, DRAWN);
    EXPECT_EQ(0, quitsQueued());  // drains the queue
    fail(BadDrawable, DRAWN);
    EXPECT_EQ(1, quitsQueued());
    fail(BadDrawable, DRAWN);
    EXPECT_EQ(0, quitsQueued());
    EXPECT_EQ(0, passedOn);
}

TEST_F(WindowLossTest, ASecondWatchKeepsTheHandlerFoundFirst) {
    watchWindowLoss({DRAWN});
    fail(BadWindow, OTHER);
    EXPECT_EQ(1, passedOn);
}

// A window destroyed while nothing is drawn (the title screen draws only when
// its picture changes) is told by its DestroyNotify event.
TEST_F(WindowLossTest, DestroyNotifyOfAGameWindowQueuesAQuit) {
    SDL_Event key;
    memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    EXPECT_EQ(1, SDL_GetEventFilter()(&key));  // the game's events pass
    // The window-system events stay out of the game's queue.
    EXPECT_EQ(0, windowSystemEvent(DestroyNotify, OTHER));
    EXPECT_EQ(0, windowSystemEvent(UnmapNotify, TOP_LEVEL));
    EXPECT_EQ(0, windowSystemEvent(PropertyNotify, DRAWN));
    EXPECT_EQ(0, quitsQueued());
    EXPECT_EQ(0, windowSystemEvent(DestroyNotify, TOP_LEVEL));
    EXPECT_EQ(1, quitsQueued());
    // The drawn window's own notice, and the errors that follow: no more quits.
    EXPECT_EQ(0, windowSystemEvent(DestroyNotify, DRAWN));
    fail(BadDrawable, DRAWN);
    EXPECT_EQ(0, quitsQueued());
    EXPECT_EQ(0, passedOn);
}

// After a loss the exit skips SDL's clean-up (it would wait for the lost
// window) but keeps the status and the output; without a loss it runs.
TEST_F(WindowLossTest, AfterALossTheExitSkipsSdlsCleanUp) {
    const std::string out = testOutputPath();
    for (bool lost : {true, false}) {
        EXPECT_EXIT(
            {
                redirectStdout(out);
                sdlQuitArmed = true;
                if (lost) fail(BadWindow, TOP_LEVEL);
                printf("quit\n");
                exit(3);
            },
            testing::ExitedWithCode(3), "")
            << lost;
        EXPECT_EQ(lost ? "quit\n" : "quit\nSDL clean-up\n", readFile(out)) << lost;
    }
}

// A lost connection: what a quit prints, status 0, at once. In a level the
// frame statistics; on the title screen nothing.
TEST_F(WindowLossTest, LostConnectionPrintsWhatAQuitPrintsAndExitsCleanly) {
    const std::string out = testOutputPath();
    for (bool inLevel : {true, false}) {
        EXPECT_EXIT(
            {
                redirectStdout(out);
                // Two frames of 20 and 40 ms.
                levelStartTicks = 100;
                lastTicks = 160;
                frameCount = 2;
                maxFrameTime = 40;
                levelRunning = inLevel;
                const XIOErrorHandler installed = XSetIOErrorHandler(nullptr);
                installed(nullptr);
                // Xlib exits with status 1 when the handler returns.
                exit(1);
            },
            testing::ExitedWithCode(0), "")
            << inLevel;
        EXPECT_EQ(inLevel ? "Average frame time: 30ms;  Maximum frame time: 40ms\n" : "",
                  readFile(out))
            << inLevel;
    }
}

}  // namespace
