// Reference screenshots of whole frames, compared pixel for pixel. When a
// change of the drawing or of the art is intended, regenerate them as
// tests/render/golden/README.md says.
#include <SDL/SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include "assets/images.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/random.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "game/startup.h"
#include "physics/spring.h"
#include "player/controls.h"
#include "render/frame_draw.h"
#include "support/render_support.h"

namespace {

// A busy moment of a level, built from the fixed art only (images named by
// the tuning file may change with it): every kind of thing the frame draws.
class RenderGoldenTest : public RenderTest {
protected:
    Object* body(int type, float x, float y, float radius, SDL_Surface* sprite, float angle = 0) {
        return add(type, x, y, radius, sprite, angle);
    }

    void buildScene() {
        // Whatever is random in the scene has to repeat from run to run, or the pixels would not
        // match the stored picture.
        tethership::srand(1234);
        SDL_Surface* planetImage = makeImage(60, 60, 0);
        filledCircleColor(planetImage, 30, 30, 29, 0x3060C0FF);
        filledCircleColor(planetImage, 22, 22, 8, 0x80A0E0FF);

        shipSprite = loadImage("sprites/ship1.png");
        gHook = mineSprite;
        spawnX = 1000;
        spawnY = 1000;
        difficulty = 1;
        // The sprites and spawn point are set before this call; the ship, its flame and the left
        // hook are changed after it.
        assembleShip();
        ship->angle = 0.3f;
        ship->health = 734.6f;
        // Drawing clears hitFlash, so a scene is good for one frame and each test builds its own.
        // At 734.6 of 1000 the overlay is green.
        ship->hitFlash = true;
        leftGrapHook->x = 1150;
        leftGrapHook->y = 930;

        body(TYPE_BLACK_HOLE, 850, 900, 25, nullptr);
        body(TYPE_PLANET, 1180, 1150, 30, planetImage);
        Object* hunter = body(TYPE_ENEMY, 1120, 1060, 20, loadImage("sprites/ship2.png"), 2.0f);
        hunter->enemyKind = 1;
        // 90 of the test kind's 200 is 0.45, below half but above a tenth, so this overlay is
        // yellow.
        hunter->health = 90;
        hunter->hitFlash = true;
        Object* gunner = body(TYPE_ENEMY, 880, 1110, 20, loadImage("sprites/ship3.png"), -1.2f);
        gunner->enemyKind = 2;
        // 2400 away on both axes, far beyond an 800 by 600 view, so it can matter to the radar but
        // not to the world picture.
        Object* far = body(TYPE_ENEMY, 1000 + 2400, 1000 - 2400, 20, nullptr);
        far->enemyKind = 3;
        // Set by hand to match the three enemies above; keep it in step when adding one.
        numEnemies = 3;

        Object* a = body(TYPE_NODE, 1060, 880, 8, mineSprite);
        Object* b = body(TYPE_NODE, 1160, 830, 8, mineSprite);
        springs.push_back(new Spring(a, b, CHAIN_STIFFNESS, CHAIN_DAMPING));
        // Ties an enemy to a node. Both springs span far less than 1000 per axis, beyond which no
        // chain is drawn.
        springs.push_back(new Spring(hunter, a, CHAIN_STIFFNESS, CHAIN_DAMPING));

        body(TYPE_LIGHTNING, 1040, 1170, 4, nullSprite)->owner = hunter;
        body(TYPE_RAIL, 1230, 960, 4, nullSprite)->owner = gunner;
        body(TYPE_BULLET, 960, 930, 4, nullSprite);
        body(TYPE_SHREDDER, 930, 1010, 6, shredder);
        body(TYPE_BFG, 1080, 1000, 10, bfgshot);
        body(TYPE_MINE, 800, 1050, 15, mineSprite, 0.7f);
        Object* boom = body(TYPE_EXPLODING, 950, 1190, 30, nullptr);
        // An explosion's health selects its picture; 4.3 and 2.5 cover values between whole steps.
        boom->health = 4.3f;
        Object* burst = body(TYPE_EXPLODING, 1210, 880, 10, nullptr);
        burst->health = 2.5f;
        // On an exploding body enemyKind holds a marker instead of a kind of enemy.
        burst->enemyKind = BFG_EXPLOSION_MARKER;

        ship->flame->hidden = false;
        pointerX = 520;
        pointerY = 470;
    }
};

TEST_F(RenderGoldenTest, HudAndRadar) {
    buildScene();
    drawFrame(screen);
    // Reaches the bottom right corner of the screen and takes in the cursor at (520, 470).
    const SDL_Rect panels = {395, 395, 405, 205};
    EXPECT_TRUE(matchesGolden(screen, panels, "hud_radar"));
}

TEST_F(RenderGoldenTest, World) {
    buildScene();
    drawFrame(screen);
    // Ends at x = 640 and y = 420, leaving the cursor out. Rows 395 to 419 overlap the panel crop,
    // so a change there can affect both references.
    const SDL_Rect world = {160, 60, 480, 360};
    EXPECT_TRUE(matchesGolden(screen, world, "world"));
}

}  // namespace
