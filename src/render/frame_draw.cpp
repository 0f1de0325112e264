/*
 * Composes one frame, later passes painting over earlier ones.
 */
#include "render/frame_draw.h"

#include "core/camera.h"
#include "render/background.h"
#include "render/cursor.h"
#include "render/hud.h"
#include "render/radar.h"
#include "render/world_draw.h"

void drawFrame(SDL_Surface* screen) {
    // Comes before drawWorld, which offsets what it draws by camX and camY.
    updateCamera();
    drawClearedBackground(screen);
    drawWorld(screen);
    drawHud(screen);
    drawRadar(screen);
    drawCursor(screen);
}
