#include "render/draw_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/images.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/startup.h"
#include "physics/spring.h"
#include "render/world_draw.h"
#include "support/render_support.h"

namespace {

TEST(DrawOrderTest, LayerOfEveryTypeCode) {
    const struct {
        int type;
        int order;
    } cases[] = {
        {-5, 6}, {-4, 6}, {-3, 5}, {-2, 1}, {-1, 6}, {0, 0},  {1, 2}, {2, 3},
        {3, 3},  {4, 3},  {5, 3},  {6, 2},  {7, 1},  {8, 1},  {9, 4}, {10, 4},
        {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 6}, {99, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(c.order, getDrawOrder(c.type)) << "type " << c.type;
}

TEST(DrawOrderTest, SortIsStableAndKeepsItsOrderIntoTheNextFrame) {
    std::vector<Object*> made;
    auto make = [&](int type) {
        Object* o = new Object(1, 1, 0, 0, 0, 0, 0, 0, nullptr, type, 0, 1);
        made.push_back(o);
        drawables.push_back(o);
        return o;
    };
    Object* shot1 = make(TYPE_BULLET);
    Object* enemy1 = make(TYPE_ENEMY);
    Object* boom = make(TYPE_EXPLODING);
    Object* ship1 = make(TYPE_SHIP);
    Object* hole = make(TYPE_BLACK_HOLE);
    Object* mine = make(TYPE_MINE);
    Object* enemy2 = make(TYPE_ENEMY);
    Object* flame = make(TYPE_FLAME);
    Object* planet = make(TYPE_PLANET);

    sortDrawables();
    const std::list<Object*> sorted = {hole,   flame, planet, enemy1, ship1,
                                       enemy2, shot1, mine,   boom};
    EXPECT_EQ(sorted, drawables);

    // Nothing changed: the next frame keeps the order; a newcomer joins the end
    // of its layer.
    sortDrawables();
    EXPECT_EQ(sorted, drawables);
    Object* enemy3 = make(TYPE_ENEMY);
    sortDrawables();
    const std::list<Object*> withNewcomer = {hole,   flame,  planet, enemy1, ship1,
                                             enemy2, enemy3, shot1,  mine,   boom};
    EXPECT_EQ(withNewcomer, drawables);

    drawables.clear();
    for (Object* o : made) delete o;
}

const Uint32 RED = 0xFF0000FF;
const Uint32 GREEN = 0x00FF00FF;
const Uint32 BLUE = 0x0000FFFF;

// A hull under a spring's chain under a node, all on the screen's centre: the
// hull (order 2) is drawn before the chain, the node (order 3) after it, and
// the black-hole cores go over everything at the end.
class WorldPassTest : public RenderTest {};

TEST_F(WorldPassTest, HullsUnderChainsUnderHooksAndNodes) {
    chainImage = makeImage(8, 4, GREEN);
    grapNumLinks = 10;
    // Added first, drawn last: the node's layer comes after the hull's.
    add(TYPE_NODE, 400, 300, 3, makeImage(6, 6, BLUE));
    add(TYPE_ENEMY, 400, 300, 20, makeImage(40, 40, RED));
    Object a(1, 1, 300, 300, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 1);
    Object b(1, 1, 500, 300, 0, 0, 0, 0, nullptr, TYPE_NODE, 0, 1);
    springs.push_back(new Spring(&a, &b, CHAIN_STIFFNESS, CHAIN_DAMPING));

    drawWorld(screen);

    EXPECT_EQ(0x0000FFu, rgbAt(screen, 400, 300));  // node over the chain
    EXPECT_EQ(0x00FF00u, rgbAt(screen, 390, 300));  // chain over the hull
    EXPECT_EQ(0xFF0000u, rgbAt(screen, 390, 310));  // hull beside the chain
    EXPECT_EQ(0x00FF00u, rgbAt(screen, 310, 300));  // chain beyond the hull
}

TEST_F(WorldPassTest, HookChainsLieBetweenHullsAndHooks) {
    chainImage = makeImage(8, 4, GREEN);
    grapNumLinks = 10;
    turret = add(TYPE_TURRET, 300, 300, 3);
    drawables.remove(turret);  // the player's turret is never drawn itself
    leftGrapHook = add(TYPE_LEFT_HOOK, 500, 300, 3, makeImage(6, 6, BLUE));
    rightGrapHook = add(TYPE_RIGHT_HOOK, 300, 400, 3, makeImage(6, 6, BLUE));
    add(TYPE_SHIP, 400, 300, 20, makeImage(40, 40, RED));

    drawWorld(screen);

    EXPECT_EQ(0x00FF00u, rgbAt(screen, 390, 300));  // left chain over the hull
    EXPECT_EQ(0x0000FFu, rgbAt(screen, 500, 300));  // hook over its chain
    EXPECT_EQ(0x00FF00u, rgbAt(screen, 300, 350));  // right chain, vertical

    // The hooks belong to the turret in the game; here the world owns them.
    leftGrapHook = nullptr;
    rightGrapHook = nullptr;
}

TEST_F(WorldPassTest, BlackHoleCoresGoOverShotsAndExplosions) {
    add(TYPE_BLACK_HOLE, 400, 300, 10);
    add(TYPE_BULLET, 400, 300, 4);
    Object* boom = add(TYPE_EXPLODING, 400, 300, 50, makeImage(30, 30, RED));
    boom->health = 3;
    explosions[3] = makeImage(60, 60, GREEN);

    drawWorld(screen);

    // Inside the core's radius black, just outside it the explosion.
    EXPECT_EQ(0u, rgbAt(screen, 400, 300));
    EXPECT_EQ(0u, rgbAt(screen, 409, 300));
    EXPECT_EQ(0x00FF00u, rgbAt(screen, 412, 300));
}

TEST_F(WorldPassTest, CoresAreDrawnEvenForAHiddenBlackHole) {
    Object* hole = add(TYPE_BLACK_HOLE, 400, 300, 10);
    hole->hidden = true;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    drawWorld(screen);
    EXPECT_EQ(nullptr, hole->lensMap);  // no lens drawn
    EXPECT_EQ(0u, rgbAt(screen, 400, 300));
    EXPECT_EQ(0u, rgbAt(screen, 409, 300));
    EXPECT_EQ(0xFFFFFFu, rgbAt(screen, 412, 300));
}

}  // namespace
