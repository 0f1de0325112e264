/*
 * Drains one frame's input in queue order and turns it into the pointer position, hook actions,
 * volume changes, pause and quit. The key state is taken after the queue is empty, so it reflects
 * the events just handled. The frame loop must have set dt before the call, because the last step
 * depends on it.
 */
#include "game/events.h"

#include <cstdlib>

#include "core/camera.h"
#include "game/frame_input.h"
#include "game/frame_loop.h"
#include "game/pause.h"
#include "game/quit_watch.h"
#include "game/volume.h"
#include "player/controls.h"
#include "player/hooks.h"

void pollEvents() {
    FrameInput& input = frameInput();
    input.pumpEvents();
    SDL_Event event;
    while (input.pollEvent(&event)) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                pointerX = event.motion.x;
                pointerY = event.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The click's own position is stored before the pause test, so the pointer follows
                // clicks during a pause too.
                pointerX = event.button.x;
                pointerY = event.button.y;
                // The hooks wait while the game is paused.
                if (paused) break;
                if (event.button.button == SDL_BUTTON_LEFT) {
                    launchHook();
                } else if (event.button.button == SDL_BUTTON_RIGHT) {
                    releaseHooks();
                }
                break;
            case SDL_KEYDOWN:
                // A key taken as a volume key never reaches the pause handler.
                if (handleVolumeKey(event, SDL_GetTicks())) break;
                handlePauseEvent(event);
                break;
            case SDL_ACTIVEEVENT:
                handlePauseEvent(event);
                break;
            case SDL_QUIT:
                // If this returns, control falls into the default case, which only leaves the
                // switch.
                answerQuit();
            default:
                break;
        }
    }
    keyState = input.getKeyState();
    // With the camera of the previous frame; a frame without steps keeps the
    // old value, since nothing reads it.
    if (dt > 0) pointerWorldX = static_cast<float>(pointerX + camX);
}
