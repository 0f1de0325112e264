#include "game/window_loss.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/frame_loop.h"

namespace {

std::vector<unsigned long> gameWindows;
XErrorHandler previousErrorHandler = nullptr;
bool windowLost = false;
bool quitQueued = false;

// 0 stands for a window SDL does not have (None), never for one of ours.
bool isGameWindow(unsigned long id) {
    if (id == 0) return false;
    for (unsigned long window : gameWindows) {
        if (window == id) return true;
    }
    return false;
}

// Queues SDL's quit event (SDL's own queue, no X request). A full queue
// refuses it; the next sign of the loss (every frame draws to the lost
// window and fails again) queues it then.
void noteWindowLoss() {
    windowLost = true;
    if (quitQueued) return;
    SDL_Event quit;
    memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    quitQueued = SDL_PushEvent(&quit) == 0;
}

// Xlib forbids requests to the display from here; the handler returns.
int onXError(Display* display, XErrorEvent* error) {
    if (!windowLost) {
        const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
        if (!(gone && isGameWindow(error->resourceid))) {
            return previousErrorHandler ? previousErrorHandler(display, error) : 0;
        }
    }
    noteWindowLoss();
    return 0;
}

int onXConnectionLost(Display*) {
    if (levelRunning) printFrameStatistics();
    fflush(stdout);
    _exit(0);
}

// SDL hands on the X events it does not handle itself as window-system
// events; the game reads none of them, so the filter keeps them all out of
// the queue.
int onWindowSystemEvent(const SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const XEvent& x = event->syswm.msg->event.xevent;
    if (x.type == DestroyNotify && isGameWindow(x.xdestroywindow.window)) noteWindowLoss();
    return 0;
}

// Runs before SDL_Quit, which start-up registered earlier.
void onExit(int status, void*) {
    if (!windowLost) return;
    fflush(nullptr);
    _exit(status);
}

}  // namespace

void watchWindowLoss(const std::vector<unsigned long>& windows) {
    gameWindows = windows;
    windowLost = false;
    quitQueued = false;
    // A second call keeps the handler found by the first, not our own.
    const XErrorHandler before = XSetErrorHandler(onXError);
    if (before != onXError) previousErrorHandler = before;
    XSetIOErrorHandler(onXConnectionLost);
    SDL_SetEventFilter(onWindowSystemEvent);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    static bool exitWatched = false;
    if (!exitWatched) exitWatched = on_exit(onExit, nullptr) == 0;
}

void watchWindowLoss() {
    char driver[32];
    if (!SDL_VideoDriverName(driver, sizeof driver) || strcmp(driver, "x11") != 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    // The drawn window, the full-screen one and the top-level window that
    // the window manager manages and that holds the drawn one (destroying
    // it destroys the drawn one too).
    watchWindowLoss({info.info.x11.window, info.info.x11.fswindow, info.info.x11.wmwindow});
}
