#include "core/camera.h"

#include <cmath>

#include "core/object.h"
#include "core/screen_size.h"
#include "core/world_lists.h"

int camX = 0;
int camY = 0;

namespace {

// A ship flung beyond a billion pixels (by a pull that no play produces) has
// no position an int can hold: the camera stops at the limit, where sums
// with screen coordinates and world sizes still fit in an int. Every other
// position is converted as ever.
const float CAMERA_LIMIT = 1e9f;

int cameraCoordinate(float v) {
    if (!(std::fabs(v) <= CAMERA_LIMIT)) return v > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(v);
}

}  // namespace

void updateCamera() {
    camX = cameraCoordinate(ship->x - static_cast<float>(SCREEN_WIDTH / 2));
    camY = cameraCoordinate(ship->y - static_cast<float>(SCREEN_HEIGHT / 2));
}
