// The frame loop of a level: timing, music, input, up to 100 steps of 1 ms,
// clean-up, drawing and the end test.
#pragma once

#include <SDL/SDL.h>

extern Uint32 lastTicks;        // tick count read at the top of the previous frame
extern Uint32 levelStartTicks;  // when the level's loop began
extern Uint32 frameCount;       // frames completed with a normal flip (not paused ones)
extern Uint32 maxFrameTime;     // of the frames not paused
extern Uint32 frameTime;
extern Uint32 pausedTicks;      // time of the level's paused frames
extern int dt;  // number of 1 ms steps of the current frame, 0..100
// From a level's set-up (resetFrameLoop) to its end (endLevel): a quit now
// prints the frame statistics.
extern bool levelRunning;

const int MAX_STEPS_PER_FRAME = 100;

enum FrameResult {
    FRAME_CONTINUE,   // flipped; the level goes on
    FRAME_ESCAPE,     // Escape held at the start of a step: level end at once
    FRAME_GAME_OVER,  // the ship is lost
    FRAME_VICTORY,    // no enemies left
};

// Resets the loop state at level set-up (reads the tick count once).
void resetFrameLoop();
// One frame, in the fixed order of passes.
FrameResult runFrame();
// One 1 ms step; false when Escape abandoned it.
bool runStep();
// "Average frame time: ..ms;  Maximum frame time: ..ms" for the current level,
// paused frames left out.
void printFrameStatistics();
