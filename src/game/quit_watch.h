// A quit (window close, the quit event, SIGINT, SIGTERM) is answered within a
// second, even in the middle of a frame that runs for many seconds (a legal
// map can make single steps slow, and a frame runs up to 100 of them).
//
//  - SIGINT and SIGTERM set a flag (and go on to SDL's own handler, which
//    queues the quit event that the title screen and the level read between
//    frames as before).
//  - Between two steps of a frame the flag is read; a frame that has already
//    run long also pumps SDL's events now and then (the window's close button
//    only arrives that way) and looks for a quit event among them. The keys
//    the steps read stay those fetched at the top of the frame.
//  - A watchdog thread ends the process when a quit was asked for and the
//    game has not answered within QUIT_GRACE_MS: the main thread may be stuck
//    in a long drawing or a single slow step.
// Whoever answers first prints the frame statistics (when a level runs) and
// ends the game with status 0; the other does nothing more.
#pragma once

#include <SDL/SDL.h>

// How long the watchdog gives the game to answer a quit by itself.
const Uint32 QUIT_GRACE_MS = 500;
// A frame this old (real time) starts pumping events between its steps, at
// most once every QUIT_PUMP_EVERY_MS.
const Uint32 QUIT_PUMP_AFTER_MS = 100;
const Uint32 QUIT_PUMP_EVERY_MS = 50;

// After SDL_Init: installs the signal handlers (before SDL's, which they
// call) and starts the watchdog. Once per process; later calls do nothing.
// For the end-to-end tests only: TETHERSHIP_TEST_STEP_DELAY_MS=n in the
// environment makes every step of a frame n ms slower, so that a frame of
// 100 steps takes 100 * n ms.
void watchQuit();
// Whether a quit was asked for by a signal or seen among the events.
bool quitAsked();
// Notes a quit asked for and wakes the watchdog. Safe in a signal handler.
void askQuit();
// Between two steps of a frame whose first step began at frameStart (SDL
// ticks, real time): answers a quit asked for; pumps events as said above.
void checkQuitBetweenSteps(Uint32 frameStart);
// Whether a frame begun at frameStart should pump its events now (last:
// the previous pump of this frame, or frameStart if none).
bool quitPumpDue(Uint32 frameStart, Uint32 last, Uint32 now);
// The answer to a quit, on the main thread: prints the frame statistics if a
// level runs and exits with status 0 (or, if the watchdog got there first,
// waits for it to end the process).
[[noreturn]] void answerQuit();
