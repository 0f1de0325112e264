#include "game/frame_loop.h"

#include <cstdio>

#include "audio/music.h"
#include "core/camera.h"
#include "core/connector.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "enemies/enemy_ai.h"
#include "game/events.h"
#include "game/frame_input.h"
#include "game/frame_pacing.h"
#include "game/music_choice.h"
#include "game/pause.h"
#include "game/quit_watch.h"
#include "game/present.h"
#include "game/startup.h"
#include "physics/cleanup.h"
#include "physics/collision.h"
#include "physics/gravity.h"
#include "physics/spring.h"
#include "physics/torus.h"
#include "player/controls.h"
#include "player/hooks.h"
#include "render/frame_draw.h"

Uint32 lastTicks = 0;
Uint32 levelStartTicks = 0;
Uint32 frameCount = 0;
Uint32 maxFrameTime = 0;
Uint32 frameTime = 0;
Uint32 pausedTicks = 0;
int dt = 0;
bool levelRunning = false;

void resetFrameLoop() {
    lastTicks = frameInput().getTicks();
    levelStartTicks = lastTicks;
    frameCount = 0;
    maxFrameTime = 0;
    pausedTicks = 0;
    paused = false;
    levelRunning = true;
    camX = 0;
    camY = 0;
}

// The order of the passes is part of the behaviour: the forces gathered by
// controls, AI, gravity and springs are consumed by the motion update of the
// same step, and attached children are placed last, after the wrap.
bool runStep() {
    if (applyShipControls()) return false;
    aimHooks();
    for (Object* enemy : ennemies) AIUpdate(enemy, ship);
    applyGravity();
    collisionDetect(&objects);
    for (Spring* spring : springs) spring->update(1);
    for (Object* object : dynamicMasses) object->update(1);
    advanceHooks();
    fixTorusCoords();
    for (Connector* connector : connectors) connector->update();
    return true;
}

// A frame of the pause: no step, no clean-up, no new drawing of the world.
// The sign goes over the last frame once, when the pause begins (laid twice,
// its translucent parts would darken); every frame shows the picture again.
static FrameResult pausedFrame(bool pauseBegins) {
    // Escape leaves the level from the pause too, with the sound back on.
    if (keyState && keyState[SDLK_ESCAPE]) {
        resumeLevel();
        return FRAME_ESCAPE;
    }
    if (pauseBegins) drawPauseSign(screen);
    presentScreen();
    paceFrame();
    return FRAME_CONTINUE;
}

FrameResult runFrame() {
    // Unsigned arithmetic: a wrap of the tick counter is harmless.
    const Uint32 now = frameInput().getTicks();
    frameTime = now - lastTicks;
    lastTicks = now;
    // The time just measured belongs to the previous frame; if that one was
    // paused (it is when this one begins paused), it stays out of the
    // statistics, as does its count.
    if (paused) {
        pausedTicks += frameTime;
    } else if (frameTime > maxFrameTime) {
        maxFrameTime = frameTime;
    }
    // A slow frame slows the game down rather than taking larger steps.
    dt = frameTime <= MAX_STEPS_PER_FRAME ? static_cast<int>(frameTime) : MAX_STEPS_PER_FRAME;

    // Time spent paused is never fed to the world: a frame that begins
    // paused runs no step, even the one whose events end the pause, so the
    // first steps after it cover one ordinary frame.
    const bool wasPaused = paused;
    if (wasPaused) dt = 0;
    if (!wasPaused) checkMusic();
    pollEvents();
    // The frame whose events begin the pause runs none of its steps either.
    if (paused) return pausedFrame(!wasPaused);
    // Real time, for the quit watch only: the world's time is frameTime.
    const Uint32 stepsBegin = dt > 0 ? SDL_GetTicks() : 0;
    for (int i = 0; i < dt; i++) {
        checkQuitBetweenSteps(stepsBegin);
        if (!runStep()) return FRAME_ESCAPE;
    }
    updateThrustSound();

    // Springs go first while both their ends still exist; objects, the list
    // that deletes, goes last.
    cleanupSprings();
    cleanup(&dynamicMasses);
    cleanup(&drawables);
    cleanup(&ennemies);
    cleanup(&objects);

    drawFrame(screen);

    if (gameOver) return FRAME_GAME_OVER;
    if (numEnemies <= 0) return FRAME_VICTORY;
    presentScreen();
    frameCount++;
    paceFrame();
    return FRAME_CONTINUE;
}

void printFrameStatistics() {
    // A quit before the first completed frame has no average to give: 0.
    // Paused frames count neither in the time nor in the number of frames.
    const Uint32 average =
        frameCount ? (lastTicks - levelStartTicks - pausedTicks) / frameCount : 0;
    printf("Average frame time: %dms;  Maximum frame time: %dms\n", static_cast<int>(average),
           static_cast<int>(maxFrameTime));
}
