#include "game/frame_pacing.h"

#include "game/frame_input.h"

bool framePacing = false;

static Uint32 lastFrameEnd = 0;

void paceFrame() {
    if (!framePacing) return;
    FrameInput& input = frameInput();
    // Unsigned arithmetic: a wrap of the clock only shortens one wait.
    const Uint32 spent = input.pacingTicks() - lastFrameEnd;
    if (spent < FRAME_PERIOD_MS) input.delay(FRAME_PERIOD_MS - spent);
    lastFrameEnd = input.pacingTicks();
}
