#include "game/gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame_input.h"

namespace {

const Sint16 FULL = 32767;

// An Xbox-style pad at rest (xpad numbering: 8 axes, 11 buttons).
PadReading restingPad() {
    PadReading r;
    r.axes.assign(8, 0);
    r.buttons.assign(11, 0);
    return r;
}

std::string directions(const PadIntent& i) {
    std::string s;
    if (i.up) s += "U";
    if (i.down) s += "D";
    if (i.left) s += "L";
    if (i.right) s += "R";
    return s;
}

TEST(GamepadTest, LeftStickAndDpadGiveTheDirections) {
    struct Case {
        const char* name;
        int axis0, axis1, dpadX, dpadY;
        Uint8 hat;
        std::string expected;
    };
    const Case cases[] = {
        {"at rest", 0, 0, 0, 0, SDL_HAT_CENTERED, ""},
        {"inside the dead zone", 5000, -6000, 0, 0, SDL_HAT_CENTERED, ""},
        {"just past it", PAD_DEAD_ZONE + 200, 0, 0, 0, SDL_HAT_CENTERED, "R"},
        {"up", 0, -FULL, 0, 0, SDL_HAT_CENTERED, "U"},
        {"down", 0, FULL, 0, 0, SDL_HAT_CENTERED, "D"},
        {"left", -FULL, 0, 0, 0, SDL_HAT_CENTERED, "L"},
        // Up and a little left (15 degrees off) is still only up.
        {"up, a little left", -8000, -30000, 0, 0, SDL_HAT_CENTERED, "U"},
        {"up and left", -23000, -23000, 0, 0, SDL_HAT_CENTERED, "UL"},
        {"down and right", 23000, 23000, 0, 0, SDL_HAT_CENTERED, "DR"},
        {"d-pad as axes", 0, 0, -FULL, FULL, SDL_HAT_CENTERED, "DL"},
        {"d-pad as a hat", 0, 0, 0, 0, SDL_HAT_RIGHTUP, "UR"},
        {"stick and d-pad together", 0, -FULL, FULL, 0, SDL_HAT_CENTERED, "UR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadReading r = restingPad();
        r.axes[0] = static_cast<Sint16>(c.axis0);
        r.axes[1] = static_cast<Sint16>(c.axis1);
        r.axes[6] = static_cast<Sint16>(c.dpadX);
        r.axes[7] = static_cast<Sint16>(c.dpadY);
        r.hat = c.hat;
        EXPECT_EQ(c.expected, directions(readPad(PadLayout(), r)));
    }
}

TEST(GamepadTest, RightStickAimsOnACircleRoundTheCentre) {
    struct Case {
        int x, y;
        bool aiming;
        int aimX, aimY;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0},
        {6000, 5000, false, 0, 0},  // inside the dead zone
        {FULL, 0, true, 400 + PAD_AIM_RADIUS, 300},
        {0, -FULL, true, 400, 300 - PAD_AIM_RADIUS},
        // Half way out aims as far as all the way out: only the direction counts.
        {-16000, 0, true, 400 - PAD_AIM_RADIUS, 300},
        {20000, 20000, true, 541, 441},  // 200 / sqrt 2 = 141.4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        PadReading r = restingPad();
        r.axes[3] = static_cast<Sint16>(c.x);
        r.axes[4] = static_cast<Sint16>(c.y);
        const PadIntent i = readPad(PadLayout(), r);
        EXPECT_EQ(c.aiming, i.aiming);
        if (c.aiming) {
            EXPECT_EQ(c.aimX, i.aimX);
            EXPECT_EQ(c.aimY, i.aimY);
        }
        EXPECT_EQ("", directions(i)) << "the aiming stick moved the ship";
    }
}

TEST(GamepadTest, ButtonsFollowTheLayout) {
    PadReading r = restingPad();
    PadIntent i = readPad(PadLayout(), r);
    EXPECT_FALSE(i.launch || i.release || i.pause || i.leave || i.confirm || i.strafeLeft ||
                 i.strafeRight);
    // The default layout: RB, LB, Start, Back, A, X, B.
    const int defaults[] = {5, 4, 7, 6, 0, 2, 1};
    bool PadIntent::*const fields[] = {
        &PadIntent::launch,  &PadIntent::release,    &PadIntent::pause,      &PadIntent::leave,
        &PadIntent::confirm, &PadIntent::strafeLeft, &PadIntent::strafeRight};
    for (int f = 0; f < 7; f++) {
        SCOPED_TRACE(f);
        r = restingPad();
        r.buttons[defaults[f]] = 1;
        i = readPad(PadLayout(), r);
        for (int g = 0; g < 7; g++) EXPECT_EQ(f == g, i.*fields[g]) << "field " << g;
    }
    // A remapped pad: the triggers' buttons on another pad launch and
    // release; a layout naming a button or axis the pad lacks reads it as idle.
    PadLayout remapped;
    remapped.launch = 7;
    remapped.release = 6;
    remapped.pause = 40;
    remapped.moveX = 12;
    r = restingPad();
    r.buttons[7] = 1;
    i = readPad(remapped, r);
    EXPECT_TRUE(i.launch);
    EXPECT_FALSE(i.pause);
    r.axes[0] = -FULL;
    EXPECT_EQ("", directions(readPad(remapped, r)));
}

// The keys the pad gives, by the names SDL gives them (SDL_GetKeyName needs
// SDL's video started).
std::string keyName(SDLKey key) {
    switch (key) {
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_q:
            return "q";
        case SDLK_e:
            return "e";
        case SDLK_p:
            return "p";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_SPACE:
            return "space";
        default:
            return std::to_string(key);
    }
}

// The event types and key codes (or buttons) in a translator's queue.
std::vector<std::string> drain(PadTranslator& t) {
    std::vector<std::string> out;
    for (const SDL_Event& e : t.pending) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.push_back(std::string(e.type == SDL_KEYDOWN ? "down " : "up ") +
                              keyName(e.key.keysym.sym));
                break;
            case SDL_MOUSEMOTION:
                out.push_back("motion " + std::to_string(e.motion.x) + "," +
                              std::to_string(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.push_back(std::string(e.type == SDL_MOUSEBUTTONDOWN ? "press " : "let go ") +
                              std::to_string(e.button.button) + " at " +
                              std::to_string(e.button.x) + "," + std::to_string(e.button.y));
                break;
            default:
                out.push_back("other");
        }
    }
    t.pending.clear();
    return out;
}

using Events = std::vector<std::string>;

TEST(GamepadTest, TranslatorGivesWhatAKeyboardAndAMouseWouldGive) {
    PadTranslator t;
    PadIntent i;
    t.update(i);
    EXPECT_EQ(Events{}, drain(t));

    // Held: one key-down, the key held until let go, then one key-up.
    i.up = true;
    i.strafeLeft = true;
    t.update(i);
    EXPECT_EQ((Events{"down up", "down q"}), drain(t));
    t.update(i);
    EXPECT_EQ(Events{}, drain(t));
    EXPECT_TRUE(t.keys[SDLK_UP] && t.keys[SDLK_q]);
    EXPECT_FALSE(t.keys[SDLK_DOWN] || t.keys[SDLK_e]);
    i.up = false;
    t.update(i);
    EXPECT_EQ((Events{"up up"}), drain(t));
    EXPECT_FALSE(t.keys[SDLK_UP]);

    // Start, Back and A are P, Escape and Space.
    PadIntent buttons;
    buttons.pause = buttons.leave = buttons.confirm = true;
    t.update(buttons);
    EXPECT_EQ((Events{"up q", "down p", "down escape", "down space"}), drain(t));
    t.update(PadIntent());
    EXPECT_EQ((Events{"up p", "up escape", "up space"}), drain(t));

    // Aiming moves the pointer before a hook is launched in the same moment;
    // the buttons carry the pointer.
    PadIntent aim;
    aim.aiming = true;
    aim.aimX = 600;
    aim.aimY = 300;
    aim.launch = true;
    t.update(aim);
    EXPECT_EQ((Events{"motion 600,300", "press 1 at 600,300"}), drain(t));
    // The stick let go: the pointer stays, the button comes up.
    t.update(PadIntent());
    EXPECT_EQ((Events{"let go 1 at 600,300"}), drain(t));
    // The mouse moved it since: the release button acts where the mouse is.
    SDL_Event mouse;
    mouse.type = SDL_MOUSEMOTION;
    mouse.motion.x = 123;
    mouse.motion.y = 45;
    t.notePointer(mouse);
    PadIntent release;
    release.release = true;
    t.update(release);
    EXPECT_EQ((Events{"press 3 at 123,45"}), drain(t));
    // Aiming at the same point again gives no motion.
    aim.aimX = 123;
    aim.aimY = 45;
    aim.launch = false;
    t.update(aim);
    EXPECT_EQ((Events{"let go 3 at 123,45"}), drain(t));
}

// Without a pad the default input source hands out SDL's own key array.
TEST(GamepadTest, WithoutAPadTheKeyboardIsUntouched) {
    ASSERT_FALSE(gamepadOpen());
    Uint8 keyboard[SDLK_LAST] = {};
    EXPECT_EQ(keyboard, padKeyState(keyboard));
    SDL_Event event;
    EXPECT_EQ(0, nextPadEvent(&event));
}

}  // namespace
