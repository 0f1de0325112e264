#include "player/controls.h"

#include <cstdlib>

#include "core/frame_input.h"
#include "core/frame_loop.h"
#include "render/camera.h"

Uint16 pointerX = 400;
Uint16 pointerY = 300;
float pointerWorldX = 0.0f;
Uint8* keyState = nullptr;

void pollEvents() {
    FrameInput& input = frameInput();
    input.pumpEvents();
    SDL_Event event;
    while (input.pollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            printFrameStatistics();
            exit(0);
        }
    }
    keyState = input.getKeyState();
    if (dt > 0) pointerWorldX = static_cast<float>(pointerX + camX);
}

bool applyShipControls() { return keyState && keyState[SDLK_ESCAPE]; }

void updateThrustSound() {}

float pointerWorldY() { return static_cast<float>(pointerY + camY); }
