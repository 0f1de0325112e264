#include "render/world_draw.h"

#include "assets/images.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "physics/spring.h"
#include "render/beams.h"
#include "render/black_hole_lens.h"
#include "render/draw_order.h"
#include "render/screen_coords.h"

// The last layer drawn under the chains: black holes, bodies, the flame and the
// hulls of ships and enemies.
const int LAST_ORDER_UNDER_CHAINS = 2;

void drawWorld(SDL_Surface* screen) {
    sortDrawables();
    auto next = drawables.begin();
    for (; next != drawables.end() && getDrawOrder((*next)->type) <= LAST_ORDER_UNDER_CHAINS;
         ++next) {
        (*next)->draw(screen, camX, camY);
    }

    for (Spring* spring : springs) spring->draw(screen, chainImage, camX, camY);
    if (turret) {
        const float cx = static_cast<float>(camX);
        const float cy = static_cast<float>(camY);
        if (leftGrapHook) drawChain(screen, chainImage, cx, cy, leftGrapHook, turret);
        if (rightGrapHook) drawChain(screen, chainImage, cx, cy, rightGrapHook, turret);
    }

    // Hooks, turrets and nodes lie over the chains and the hulls; shots and
    // explosions over everything.
    for (; next != drawables.end(); ++next) (*next)->draw(screen, camX, camY);

    // The lens drew the cores first of all; put them back over whatever has
    // crossed them since. No culling.
    for (Object* o : drawables) {
        if (o->type != TYPE_BLACK_HOLE) continue;
        drawBlackHoleCore(screen, o->x - camX, o->y - camY, o->radius);
    }
}
