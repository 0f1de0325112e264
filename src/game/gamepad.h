// The gamepad: the first pad SDL finds, read once per frame. It enters the
// game only as keys held and mouse events, the very input the keyboard and
// the mouse give, through the default input source (game/frame_input.h):
//   left stick, d-pad   the direction keys (arrows) of the chosen ship
//   right stick         the pointer, on a circle round the screen centre
//   launch, release     the left and right mouse buttons (the hooks)
//   strafe left, right  Q and E
//   pause, leave        P and Escape
//   confirm             Space (starts the level on the title screen)
// Which axes and buttons those are is the options' PadLayout.
#pragma once

#include <SDL/SDL.h>

#include <deque>
#include <vector>

#include "game/options.h"

// A stick closer to its centre than this (of 32767) counts as centred.
const int PAD_DEAD_ZONE = 8000;
// Distance of the aimed pointer from the screen centre, in pixels.
const int PAD_AIM_RADIUS = 200;

// One moment of a pad as SDL reports it.
class PadReading {
public:
    std::vector<Sint16> axes;
    std::vector<Uint8> buttons;
    Uint8 hat = SDL_HAT_CENTERED;
};

// What a reading asks for.
class PadIntent {
public:
    bool up = false, down = false, left = false, right = false;
    bool strafeLeft = false, strafeRight = false;
    bool pause = false, leave = false, confirm = false;
    bool launch = false, release = false;
    bool aiming = false;     // the right stick is out of its dead zone
    int aimX = 0, aimY = 0;  // then the pointer it asks for
};

PadIntent readPad(const PadLayout& layout, const PadReading& reading);

// Turns the intents of successive readings into held keys and the events a
// keyboard and a mouse would have given.
class PadTranslator {
public:
    PadTranslator();
    // Non-zero for the keys the pad holds, one byte per SDL key code.
    Uint8 keys[SDLK_LAST];
    // Events not yet handed out, oldest first.
    std::deque<SDL_Event> pending;
    // Where the pointer is, as the last mouse event (the pad's or the
    // mouse's) left it; the hooks' button events carry it.
    Uint16 pointerX = 400, pointerY = 300;

    void update(const PadIntent& intent);
    // A mouse event from the mouse itself moves the pointer too.
    void notePointer(const SDL_Event& event);

private:
    PadIntent last;
    void setKey(SDLKey key, bool held);
    void mouseButton(Uint8 button, bool down);
};

// Opens the first pad, if there is one; without one nothing below does
// anything.
void startGamepad(const PadLayout& layout);
// Whether a pad is open.
bool gamepadOpen();
// After SDL's events were pumped: reads the pad and queues its events.
void pumpGamepad();
// The next queued pad event; 0 when there is none.
int nextPadEvent(SDL_Event* event);
// A mouse event handed out: the pointer is there now.
void notePadPointer(const SDL_Event& event);
// The keyboard's key state with the pad's keys added (the keyboard's own
// array when no pad is open).
Uint8* padKeyState(Uint8* keyboard);
