/*
 * Checks how held keys become forces, spin and flame for the three ships, and how the flame mark
 * then drives the thrust sound. A test assembles a ship, holds keys in a simulated keyboard and
 * calls applyShipControls, which writes to the ship's fx, fy and spin and returns true only for
 * Escape in the cases tried here. The flame's hidden flag is the shared state: the controls set it
 * and updateThrustSound reads it afterwards. The last tests run whole frames with a simulated
 * clock to check that these pieces are called in the right order.
 */
#include "player/controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "audio/sound.h"
#include "content/tuning_file.h"
#include "core/camera.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "game/events.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "physics/hook_catch.h"
#include "physics/spring.h"
#include "player/hooks.h"
#include "support/headless_game.h"
#include "support/player_world.h"
#include "support/test_world.h"

namespace {

const double PI = 3.141592653589793;

class ControlsTest : public HeadlessGame {
protected:
    // Connects keyState to the test's own key table, so keys that are held or released later are
    // seen by the controls without another call.
    void assemble(int shipChoice) {
        assembleTestShip(shipChoice);
        keyState = input.keys;
    }
    // Releases everything first, so a row of a table cannot inherit keys from the row before.
    void holdOnly(std::initializer_list<SDLKey> keys) {
        input.releaseAll();
        for (SDLKey k : keys) input.hold(k);
    }
    // One control step with fresh accumulators.
    void controlStep() {
        // Object::update normally clears these after use, but no update runs here. Without the
        // reset the forces of earlier rows would add to the ones being checked.
        ship->fx = 0;
        ship->fy = 0;
        ship->spin = 0;
        EXPECT_FALSE(applyShipControls());
    }
    // Used for failure messages only: several rows share one check, and the key names tell which
    // row failed.
    std::string keyNames(std::initializer_list<SDLKey> keys) {
        std::string s;
        for (SDLKey k : keys) s += std::string(SDL_GetKeyName(k)) + " ";
        return s;
    }
};

TEST_F(ControlsTest, PointerStartsAtTheScreenCentre) {
    EXPECT_EQ(400, pointerX);
    EXPECT_EQ(300, pointerY);
}

// Ship 0 seeks the velocity of the pressed direction with full thrust; from
// rest the force points along the direction of the eight-way table. Up wins
// over down and right over left; either key of a direction counts.
TEST_F(ControlsTest, ShipZeroPushesTowardTheEightWayDirection) {
    assemble(0);
    // One over the square root of 2. Diagonal directions have length 1 like the straight ones, so
    // two keys give no more thrust than one.
    const float D = 0.70710677f;
    const struct {
        std::initializer_list<SDLKey> keys;
        float dirX, dirY;
    } cases[] = {
        {{SDLK_UP}, 0, -1},
        {{SDLK_w}, 0, -1},
        {{SDLK_UP, SDLK_RIGHT}, D, -D},
        {{SDLK_w, SDLK_a}, -D, -D},
        {{SDLK_DOWN}, 0, 1},
        {{SDLK_s, SDLK_d}, D, D},
        {{SDLK_DOWN, SDLK_LEFT}, -D, D},
        {{SDLK_RIGHT}, 1, 0},
        {{SDLK_a}, -1, 0},
        {{SDLK_UP, SDLK_DOWN}, 0, -1},
        {{SDLK_RIGHT, SDLK_LEFT}, 1, 0},
        {{SDLK_w, SDLK_s, SDLK_a, SDLK_d}, D, -D},
    };
    for (const auto& c : cases) {
        holdOnly(c.keys);
        // The force follows the difference between the wanted and the present velocity. Only from
        // rest does it point exactly along the pressed direction, so any leftover speed would tilt
        // it.
        ship->vx = 0;
        ship->vy = 0;
        ship->flame->hidden = true;
        controlStep();
        EXPECT_NEAR(c.dirX * shipMaxThrust, ship->fx, 1e-9) << keyNames(c.keys);
        EXPECT_NEAR(c.dirY * shipMaxThrust, ship->fy, 1e-9) << keyNames(c.keys);
        EXPECT_FALSE(ship->flame->hidden) << keyNames(c.keys);
        EXPECT_EQ(0.0f, ship->spin);
        // This ship moves in any direction without turning, so neither spin nor heading may react
        // to the keys.
        EXPECT_EQ(0.0f, ship->angle);
    }
}

TEST_F(ControlsTest, ShipZeroBrakesWithFullThrustUntilExactlyAtRest) {
    assemble(0);
    holdOnly({});
    ship->vx = 0.3f;
    ship->vy = -0.4f;
    ship->angle = 1.0f;
    controlStep();
    // The error is (-0.3, 0.4), of length 0.5.
    EXPECT_FLOAT_EQ(-0.3f * shipMaxThrust / 0.5f, ship->fx);
    EXPECT_FLOAT_EQ(0.4f * shipMaxThrust / 0.5f, ship->fy);
    EXPECT_NEAR(shipMaxThrust, std::hypot(ship->fx, ship->fy), 1e-9);
    EXPECT_TRUE(ship->flame->hidden);
    EXPECT_EQ(1.0f, ship->angle);

    ship->vx = 0;
    ship->vy = 0;
    // At rest the error has length zero, and scaling it would divide by zero. The step must give
    // exactly no force, or the ship would creep.
    controlStep();
    EXPECT_EQ(0.0f, ship->fx);
    EXPECT_EQ(0.0f, ship->fy);
}

TEST_F(ControlsTest, ShipZeroAtTheWantedVelocityGetsNoForceButShowsTheFlame) {
    assemble(0);
    holdOnly({SDLK_RIGHT});
    ship->vx = shipMaxSpeed;
    ship->vy = 0;
    ship->flame->hidden = true;
    controlStep();
    EXPECT_EQ(0.0f, ship->fx);
    EXPECT_EQ(0.0f, ship->fy);
    // The flame follows the held keys and not the force, which is zero here because the ship
    // already flies at full speed to the right.
    EXPECT_FALSE(ship->flame->hidden);
}

// Ship 1 turns toward the table's heading (positive spin when the target lies
// on the positive side) and thrusts along its present heading.
TEST_F(ControlsTest, ShipOneTurnsTowardTheTableHeadingAndThrusts) {
    assemble(1);
    // The y axis points down the screen, so down is +pi/2 and up is -pi/2. The last two rows show
    // that up wins over down and right over left here too.
    const struct {
        std::initializer_list<SDLKey> keys;
        double target;
    } cases[] = {
        {{SDLK_RIGHT}, 0},
        {{SDLK_s, SDLK_d}, PI / 4},
        {{SDLK_DOWN}, PI / 2},
        {{SDLK_DOWN, SDLK_LEFT}, 3 * PI / 4},
        {{SDLK_a}, PI},
        {{SDLK_UP, SDLK_LEFT}, -3 * PI / 4},
        {{SDLK_w}, -PI / 2},
        {{SDLK_UP, SDLK_d}, -PI / 4},
        {{SDLK_UP, SDLK_DOWN}, -PI / 2},
        {{SDLK_RIGHT, SDLK_LEFT}, 0},
    };
    for (const auto& c : cases) {
        holdOnly(c.keys);
        // Half a radian to either side tests both turning directions while the error stays below
        // pi/2, the range in which this ship thrusts. For the target 0 and the offset -0.5 the
        // error is +0.5, so the spin is positive.
        for (double offset : {-0.5, 0.5}) {
            // Headings are kept in (-2pi, 2pi); the turn goes the short way.
            ship->angle = static_cast<float>(std::fmod(c.target + offset, 2 * PI));
            ship->flame->hidden = true;
            controlStep();
            const float expectedSpin = offset < 0 ? shipRotationSpeed : -shipRotationSpeed;
            EXPECT_EQ(expectedSpin, ship->spin) << keyNames(c.keys) << offset;
            // The thrust points where the ship is facing at the moment and not at the target, so
            // cos and sin are taken of its own angle.
            EXPECT_FLOAT_EQ(shipMaxThrust * static_cast<float>(std::cos(ship->angle)), ship->fx)
                << keyNames(c.keys) << offset;
            EXPECT_FLOAT_EQ(shipMaxThrust * static_cast<float>(std::sin(ship->angle)), ship->fy)
                << keyNames(c.keys) << offset;
            EXPECT_FALSE(ship->flame->hidden) << keyNames(c.keys) << offset;
        }
    }
}

TEST_F(ControlsTest, ShipOneWithoutKeysStopsTurningAndHidesTheFlame) {
    assemble(1);
    holdOnly({});
    ship->flame->hidden = false;
    // The spin must be cleared by the controls themselves. That is why this test calls
    // applyShipControls directly: controlStep would set the spin to 0 beforehand and hide a
    // failure.
    ship->spin = 0.5f;
    ship->fx = 0;
    ship->fy = 0;
    EXPECT_FALSE(applyShipControls());
    EXPECT_EQ(0.0f, ship->spin);
    EXPECT_EQ(0.0f, ship->fx);
    EXPECT_EQ(0.0f, ship->fy);
    EXPECT_TRUE(ship->flame->hidden);
}

TEST_F(ControlsTest, ShipOneEdgesOfTheHeadingError) {
    assemble(1);
    const float rate = shipRotationSpeed;
    const float halfPi = static_cast<float>(PI / 2);
    // With d the target minus the heading, the ship thrusts only while d is smaller than pi/2 in
    // size, the limit itself excluded. Down with heading 0 gives exactly pi/2 and no thrust; a
    // heading of 1e-7 brings d just below it and the engine starts.
    const struct {
        const char* what;
        SDLKey key;
        float angle;
        bool thrust;
    } cases[] = {
        {"on course, d = 0", SDLK_DOWN, halfPi, true},
        {"d = pi/2 exactly", SDLK_DOWN, 0.0f, false},
        {"d just under pi/2", SDLK_DOWN, 1e-7f, true},
        {"d just under -pi/2", SDLK_UP, -1e-7f, true},
        {"target behind, d = pi", SDLK_LEFT, 0.0f, false},
        {"target behind, d = -pi", SDLK_RIGHT, static_cast<float>(PI), false},
    };
    for (const auto& c : cases) {
        holdOnly({c.key});
        ship->angle = c.angle;
        // Both starting marks are tried, because a mark that is left alone and a mark that is
        // always set to hidden look the same when only one is used.
        for (bool hiddenBefore : {true, false}) {
            ship->flame->hidden = hiddenBefore;
            controlStep();
            // Only the size of the spin is compared here, so the rows with the target straight
            // behind do not fix which way the ship turns.
            EXPECT_EQ(rate, std::fabs(ship->spin)) << c.what;
            if (c.thrust) {
                EXPECT_NE(0.0f, std::hypot(ship->fx, ship->fy)) << c.what;
                EXPECT_FALSE(ship->flame->hidden) << c.what;
            } else {
                EXPECT_EQ(0.0f, ship->fx) << c.what;
                EXPECT_EQ(0.0f, ship->fy) << c.what;
                // Without thrust the flame mark is left as it was.
                EXPECT_EQ(hiddenBefore, ship->flame->hidden) << c.what;
            }
        }
    }
    // On course the ship still turns, the negative way.
    holdOnly({SDLK_DOWN});
    ship->angle = halfPi;
    controlStep();
    // An error of zero is treated like a negative one, so there is no rest position for the turn:
    // while a key is held the ship swings about its target by small steps.
    EXPECT_EQ(-rate, ship->spin);
}

// Ship 2: thrust, a fifth of it in reverse, half of it sideways, and a fixed
// spin where left wins over right.
TEST_F(ControlsTest, ShipTwoThrustStrafeAndSpin) {
    assemble(2);
    const float a = 0.7f;
    // The heading 0.7 has a sine and a cosine that differ and are not zero, so swapped axes or a
    // wrong sign would show.
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    const float T = shipMaxThrust;
    const struct {
        std::initializer_list<SDLKey> keys;
        float fx, fy, spin;
        bool flameShown;
    } cases[] = {
        {{}, 0, 0, 0, false},
        {{SDLK_UP}, T * c, T * s, 0, true},
        {{SDLK_w}, T * c, T * s, 0, true},
        {{SDLK_DOWN}, -0.2f * T * c, -0.2f * T * s, 0, false},
        {{SDLK_UP, SDLK_DOWN}, T * c, T * s, 0, true},
        {{SDLK_e}, 0.5f * T * -s, 0.5f * T * c, 0, false},
        {{SDLK_q}, 0.5f * T * s, 0.5f * T * -c, 0, false},
        {{SDLK_e, SDLK_q}, 0.5f * T * -s, 0.5f * T * c, 0, false},
        {{SDLK_LEFT}, 0, 0, -0.003f, false},
        {{SDLK_d}, 0, 0, 0.003f, false},
        {{SDLK_a, SDLK_RIGHT}, 0, 0, -0.003f, false},
        {{SDLK_UP, SDLK_q, SDLK_RIGHT}, T * c + 0.5f * T * s, T * s + 0.5f * T * -c, 0.003f, true},
    };
    for (const auto& k : cases) {
        holdOnly(k.keys);
        ship->angle = a;
        ship->flame->hidden = true;
        controlStep();
        EXPECT_FLOAT_EQ(k.fx, ship->fx) << keyNames(k.keys);
        EXPECT_FLOAT_EQ(k.fy, ship->fy) << keyNames(k.keys);
        EXPECT_EQ(k.spin, ship->spin) << keyNames(k.keys);
        EXPECT_EQ(!k.flameShown, ship->flame->hidden) << keyNames(k.keys);
    }
    // Ship 2 never hides its flame itself.
    holdOnly({});
    // The flag is set to shown before a step without keys, and it has to be still shown
    // afterwards.
    ship->flame->hidden = false;
    controlStep();
    EXPECT_FALSE(ship->flame->hidden);
}

TEST_F(ControlsTest, EscapeLeavesBeforeAnythingElse) {
    for (int shipChoice : {0, 1, 2}) {
        assemble(shipChoice);
        holdOnly({SDLK_ESCAPE, SDLK_UP, SDLK_LEFT});
        ship->angle = 0.3f;
        ship->vx = 0.2f;
        // Ship 1 or 2 would give this spin a new value for the held keys. Finding 0.25 again shows
        // that the function returned before it touched anything, with no thrust and the flame
        // still hidden.
        ship->spin = 0.25f;
        ship->flame->hidden = true;
        EXPECT_TRUE(applyShipControls()) << shipChoice;
        EXPECT_EQ(0.0f, ship->fx) << shipChoice;
        EXPECT_EQ(0.0f, ship->fy) << shipChoice;
        EXPECT_EQ(0.25f, ship->spin) << shipChoice;
        EXPECT_TRUE(ship->flame->hidden) << shipChoice;
        // Each round assembles a new ship, so the old world has to be released before the next one
        // is built.
        disposeTestWorld();
    }
}

class ThrustSoundTest : public ControlsTest {
protected:
    // The thrust loop is started looping and paused, as at start-up.
    void assemble(int shipChoice) {
        // The base version is not virtual and is hidden by this one, so it must be called by name.
        // The ship and its keys come first, the sound second.
        ControlsTest::assemble(shipChoice);
        startThrustLoop();
    }
    // Mix_Paused tells whether a channel is paused, not whether it sounds. The answer means
    // playing only because the loop was started on this channel beforehand and runs without end.
    bool thrustPlaying() { return Mix_Paused(thrustChannel) == 0; }
};

TEST_F(ThrustSoundTest, FlameDecidesBetweenResumeAndPause) {
    for (int shipChoice : {0, 1, 2}) {
        assemble(shipChoice);
        ship->flame->hidden = false;
        updateThrustSound();
        // The flag is read before it is changed: ship 0 resumes the sound for a shown flame and
        // only then hides it. In the opposite order it would never be heard.
        EXPECT_TRUE(thrustPlaying()) << shipChoice;
        // Ship 0 plays the sound but never shows its flame.
        EXPECT_EQ(shipChoice == 0, ship->flame->hidden) << shipChoice;
        ship->flame->hidden = true;
        updateThrustSound();
        EXPECT_FALSE(thrustPlaying()) << shipChoice;
        disposeTestWorld();
    }
}

// Through whole frames: ship 0 thrusts while a key is held, its flame is
// never left shown for drawing, and a frame without steps pauses the sound.
TEST_F(ThrustSoundTest, ShipZeroFramesAndAFrameWithoutSteps) {
    assemble(0);
    numEnemies = 1;
    input.ticks = 1000;
    // The clock is set before the reset, so the first frame measures its time from 1000 and covers
    // just the 5 ms added below.
    resetFrameLoop();
    input.hold(SDLK_UP);

    input.ticks += 5;
    EXPECT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_TRUE(thrustPlaying());
    EXPECT_TRUE(ship->flame->hidden);
    // Up is negative y, so this shows that the held key reached the motion step within the same
    // frame.
    EXPECT_LT(ship->vy, 0.0f);

    // With no time passed there is no control step to show the flame again. It is still hidden
    // from the end of the previous frame, so the sound pauses although the key is held.
    input.ticks += 0;
    EXPECT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_FALSE(thrustPlaying());

    input.ticks += 3;
    EXPECT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_TRUE(thrustPlaying());

    // With the key up the control steps hide the flame, so the sound stops even though time passes
    // in this frame.
    input.release(SDLK_UP);
    ship->vx = 0;
    ship->vy = 0;
    input.ticks += 3;
    EXPECT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_FALSE(thrustPlaying());
}

TEST_F(ThrustSoundTest, ShipTwoReverseThrustIsSilent) {
    assemble(2);
    numEnemies = 1;
    input.ticks = 1000;
    resetFrameLoop();
    // Reverse thrust does not touch the flame mark, and this ship never hides it, so the outcome
    // depends on the mark left from before.
    ship->flame->hidden = true;  // as the drawing of a previous frame leaves it
    input.hold(SDLK_DOWN);
    input.ticks += 4;
    EXPECT_EQ(FRAME_CONTINUE, runFrame());
    EXPECT_FALSE(thrustPlaying());
    // The ship did move backward, so the silence is not just a sign that no step ran.
    EXPECT_LT(ship->vx, 0.0f);
}

}  // namespace
