/*
 * Turns the state of one pad into keyboard and mouse input. Each pump takes a reading, readPad
 * maps it to an intent without keeping any state, and the translator compares that intent with
 * what it remembers and queues events for the differences. The queue is then emptied through
 * nextPadEvent, while padKeyState merges the held keys into the keyboard's. Pointer positions flow
 * back through notePadPointer, so pad and mouse share one pointer.
 */
#include "game/gamepad.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/screen_size.h"

namespace {

// An index that is negative or beyond what the pad has reads as a centred axis, so a layout may
// name axes this pad lacks.
Sint16 axis(const PadReading& r, int index) {
    return index >= 0 && index < static_cast<int>(r.axes.size()) ? r.axes[index] : 0;
}

// As with axes, an index out of range counts as not pressed.
bool button(const PadReading& r, int index) {
    return index >= 0 && index < static_cast<int>(r.buttons.size()) && r.buttons[index];
}

// The directions a stick points to: none in its dead zone, else each
// direction within 67.5 degrees of where it points, so that eight sectors
// of 45 degrees give the four directions and the four diagonals.
void stickDirections(int x, int y, PadIntent* intent) {
    // Computed in double: two axes at -32768 have squares that add up to 2^31, which no longer
    // fits an int.
    const double length = std::hypot(static_cast<double>(x), static_cast<double>(y));
    if (length <= PAD_DEAD_ZONE) return;
    // For x = 20000, y = 5000 the length is about 20616 and the threshold about 7889, so only
    // right is set. With y = 10000 the threshold is about 8557 and both right and down are set.
    const double share = 0.38268343;  // sin 22.5 degrees
    if (x < -share * length) intent->left = true;
    if (x > share * length) intent->right = true;
    if (y < -share * length) intent->up = true;
    if (y > share * length) intent->down = true;
}

}  // namespace

PadIntent readPad(const PadLayout& layout, const PadReading& reading) {
    PadIntent intent;
    stickDirections(axis(reading, layout.moveX), axis(reading, layout.moveY), &intent);
    // A d-pad given as axes reads -32767, 0 or 32767; a hat as bits.
    const int dx = axis(reading, layout.dpadX);
    const int dy = axis(reading, layout.dpadY);
    // The d-pad only adds to what the stick set, so opposite directions can both be true when the
    // two disagree.
    if (dx < -PAD_DEAD_ZONE || (reading.hat & SDL_HAT_LEFT)) intent.left = true;
    if (dx > PAD_DEAD_ZONE || (reading.hat & SDL_HAT_RIGHT)) intent.right = true;
    if (dy < -PAD_DEAD_ZONE || (reading.hat & SDL_HAT_UP)) intent.up = true;
    if (dy > PAD_DEAD_ZONE || (reading.hat & SDL_HAT_DOWN)) intent.down = true;

    // These are states, true for as long as the button is down; PadTranslator finds the presses
    // and releases.
    intent.strafeLeft = button(reading, layout.strafeLeft);
    intent.strafeRight = button(reading, layout.strafeRight);
    intent.pause = button(reading, layout.pause);
    intent.leave = button(reading, layout.leave);
    intent.confirm = button(reading, layout.confirm);
    intent.launch = button(reading, layout.launch);
    intent.release = button(reading, layout.release);

    const double ax = axis(reading, layout.aimX);
    const double ay = axis(reading, layout.aimY);
    const double length = std::hypot(ax, ay);
    // Dividing by the length keeps only the stick's direction: (12000, -16000) has length 20000
    // and gives the offset (120, -160), however far the stick is pushed beyond the dead zone.
    // Inside the dead zone aimX and aimY stay 0 and mean nothing.
    if (length > PAD_DEAD_ZONE) {
        intent.aiming = true;
        intent.aimX =
            SCREEN_WIDTH / 2 + static_cast<int>(std::lround(PAD_AIM_RADIUS * ax / length));
        intent.aimY =
            SCREEN_HEIGHT / 2 + static_cast<int>(std::lround(PAD_AIM_RADIUS * ay / length));
    }
    return intent;
}

PadTranslator::PadTranslator() {
    // The array has no initializer of its own, and setKey compares against it from the first
    // update on.
    memset(keys, 0, sizeof keys);
}

void PadTranslator::setKey(SDLKey key, bool held) {
    // Only a change queues an event, so a button held over many readings gives a single
    // SDL_KEYDOWN and, once let go, a single SDL_KEYUP.
    if ((keys[key] != 0) == held) return;
    keys[key] = held ? 1 : 0;
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = held ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = held ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    pending.push_back(event);
}

// The event carries the remembered pointer position because pollEvents moves the pointer to
// wherever a button press says it is.
void PadTranslator::mouseButton(Uint8 which, bool down) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = which;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = pointerX;
    event.button.y = pointerY;
    pending.push_back(event);
}

void PadTranslator::update(const PadIntent& intent) {
    // The pointer first, so that a hook launched in the same moment flies
    // where the stick points.
    if (intent.aiming && (intent.aimX != pointerX || intent.aimY != pointerY)) {
        SDL_Event event;
        memset(&event, 0, sizeof event);
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Uint16>(intent.aimX);
        event.motion.y = static_cast<Uint16>(intent.aimY);
        // The relative motion needs the old position, so pointerX and pointerY are updated only
        // after the event is filled in.
        event.motion.xrel = static_cast<Sint16>(intent.aimX - pointerX);
        event.motion.yrel = static_cast<Sint16>(intent.aimY - pointerY);
        pending.push_back(event);
        pointerX = event.motion.x;
        pointerY = event.motion.y;
    }
    setKey(SDLK_UP, intent.up);
    setKey(SDLK_DOWN, intent.down);
    setKey(SDLK_LEFT, intent.left);
    setKey(SDLK_RIGHT, intent.right);
    setKey(SDLK_q, intent.strafeLeft);
    setKey(SDLK_e, intent.strafeRight);
    setKey(SDLK_p, intent.pause);
    setKey(SDLK_ESCAPE, intent.leave);
    setKey(SDLK_SPACE, intent.confirm);
    // Mouse buttons have no entry in keys, so their changes are found against the previous intent,
    // which is why last is stored at the end.
    if (intent.launch != last.launch) mouseButton(SDL_BUTTON_LEFT, intent.launch);
    if (intent.release != last.release) mouseButton(SDL_BUTTON_RIGHT, intent.release);
    last = intent;
}

// If the mouse moves while the right stick is held out, the next update sees a different position
// and queues a motion back to the stick's point.
void PadTranslator::notePointer(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pointerX = event.motion.x;
        pointerY = event.motion.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        pointerX = event.button.x;
        pointerY = event.button.y;
    }
}

namespace {

SDL_Joystick* pad = nullptr;
PadLayout padLayout;
PadTranslator* translator = nullptr;
Uint8 mergedKeys[SDLK_LAST];

}  // namespace

// Does nothing when a pad is already open. If no pad can be opened, the joystick subsystem is shut
// down again and pad stays null.
void startGamepad(const PadLayout& layout) {
    if (pad) return;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return;
    if (SDL_NumJoysticks() < 1 || !(pad = SDL_JoystickOpen(0))) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return;
    }
    // Read by the game when it wants, not queued as events.
    SDL_JoystickEventState(SDL_IGNORE);
    padLayout = layout;
    // Created only once a pad is open, so the functions below can test pad alone before using the
    // translator.
    translator = new PadTranslator();
    fprintf(stderr, "tethership: gamepad '%s': %d axes, %d buttons, %d hats\n", SDL_JoystickName(0),
            SDL_JoystickNumAxes(pad), SDL_JoystickNumButtons(pad), SDL_JoystickNumHats(pad));
}

bool gamepadOpen() {
    return pad != nullptr;
}

void pumpGamepad() {
    if (!pad) return;
    // With joystick events ignored, SDL does not refresh the pad's state by itself; without this
    // call the values read below would go stale.
    SDL_JoystickUpdate();
    PadReading reading;
    for (int i = 0; i < SDL_JoystickNumAxes(pad); i++)
        reading.axes.push_back(SDL_JoystickGetAxis(pad, i));
    for (int i = 0; i < SDL_JoystickNumButtons(pad); i++)
        reading.buttons.push_back(SDL_JoystickGetButton(pad, i));
    // Only the first hat is used; a pad without one keeps the centred default.
    if (SDL_JoystickNumHats(pad) > 0) reading.hat = SDL_JoystickGetHat(pad, 0);
    translator->update(readPad(padLayout, reading));
}

int nextPadEvent(SDL_Event* event) {
    // Returns 0 or 1 like SDL_PollEvent, so FrameInput::pollEvent can pass the result straight on.
    if (!pad || translator->pending.empty()) return 0;
    *event = translator->pending.front();
    translator->pending.pop_front();
    return 1;
}

void notePadPointer(const SDL_Event& event) {
    if (pad) translator->notePointer(event);
}

Uint8* padKeyState(Uint8* keyboard) {
    if (!pad) return keyboard;
    // A key counts as held if either device holds it. The merge goes into a separate buffer,
    // leaving SDL's own array unchanged; each call overwrites that buffer, so a pointer returned
    // earlier shows the newer state.
    for (int k = 0; k < SDLK_LAST; k++) mergedKeys[k] = keyboard[k] | translator->keys[k];
    return mergedKeys;
}
