// Frame pacing: a frame finished early sleeps out the rest of its period
// instead of starting the next one at once, on the title screen, in levels and
// on the end screens. The world is not touched: it still advances by the time
// each frame measures.
#pragma once

#include <SDL/SDL.h>

// Shortest time from one frame's end to the next, in ms: at most 125 frames a
// second.
const Uint32 FRAME_PERIOD_MS = 8;

// Set at start-up from the command line (off with --no-frame-pacing, for
// measurements); off until then, so tests and benchmarks that drive frames
// themselves never wait.
extern bool framePacing;

// Called once a frame has been shown: waits, through the input seam, until
// FRAME_PERIOD_MS have passed since the previous call returned.
void paceFrame();
