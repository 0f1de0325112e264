#include "core/camera.h"

#include "core/object.h"
#include "core/screen_size.h"
#include "core/world_lists.h"

int camX = 0;
int camY = 0;

void updateCamera() {
    camX = static_cast<int>(ship->x - static_cast<float>(SCREEN_WIDTH / 2));
    camY = static_cast<int>(ship->y - static_cast<float>(SCREEN_HEIGHT / 2));
}
