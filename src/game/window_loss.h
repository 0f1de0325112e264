// The game's window or its X connection going away ends the game as a quit
// does: with the frame statistics of the level being played and status 0,
// not with Xlib's report of a failed request and status 1, and not with a
// game that runs on without a window.
#pragma once

#include <vector>

// Under the X11 video driver, after the video mode is set: watches the
// game's windows and its X connection. Any other driver: nothing.
//  - One of the game's windows destroyed by another client (XDestroyWindow,
//    seen as its DestroyNotify event or as an X protocol error about it,
//    BadWindow or BadDrawable, when the game draws to it) queues a quit
//    event, which the title screen and the level handle as any quit. Later
//    errors, the loss's echoes, are ignored; every other X error goes on to
//    the handler that was there before (SDL's).
//  - Once a window is lost, the exit skips SDL's clean-up: SDL 1.2 leaving
//    full screen waits for its full-screen window to be unmapped, which a
//    destroyed window never is. Output is flushed; the status is kept.
//  - A lost connection (the X server died, or the client was killed with
//    XKillClient, e.g. `xdotool windowkill`) cannot be survived: Xlib must
//    not be called again and its handler must not return. It prints what a
//    quit prints (the statistics when a level runs) and ends with status 0,
//    without SDL's clean-up, which would talk to the lost server.
void watchWindowLoss();
// The same with the windows given (X window ids), for tests.
void watchWindowLoss(const std::vector<unsigned long>& windows);
