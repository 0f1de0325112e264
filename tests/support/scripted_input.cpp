/*
 * Plays the part of SDL's input and clocks from values the test sets. Events leave the queue in
 * the order they were pushed, and the key array is separate state: only pressKey changes both.
 */
#include "support/scripted_input.h"

#include <cstring>

Uint32 ScriptedInput::getTicks() {
    // The reading is taken before the step: with ticks 100 and tickStep 16 it returns 100 and the
    // next call 116. With step 0 time stands still until the test sets ticks.
    const Uint32 now = ticks;
    ticks += tickStep;
    return now;
}

void ScriptedInput::pumpEvents() {
    // Counted before the callback, so a script sees pumps == 1 at the first pump.
    pumps++;
    if (onPump) onPump(*this);
}

int ScriptedInput::pollEvent(SDL_Event* event) {
    // On an empty queue *event is left untouched.
    if (events.empty()) return 0;
    *event = events.front();
    events.pop_front();
    return 1;
}

void ScriptedInput::releaseAll() { memset(keys, 0, sizeof keys); }

void ScriptedInput::pressKey(SDLKey key) {
    hold(key);
    pushKeyDown(key);
}

void ScriptedInput::pushKeyDown(SDLKey key) {
    SDL_Event event;
    // Zeroing the whole union gives fields not set below, such as modifiers, a defined value.
    memset(&event, 0, sizeof event);
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    events.push_back(event);
}

void ScriptedInput::pushQuit() {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_QUIT;
    events.push_back(event);
}

void ScriptedInput::pushMouseMotion(int x, int y) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    events.push_back(event);
}

void ScriptedInput::pushMouseButton(int button, int x, int y) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = SDL_PRESSED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    events.push_back(event);
}

void ScriptedInput::delay(Uint32 ms) {
    delays.push_back(ms);
    // Only the pacing clock moves; getTicks is not affected by waits.
    pacingClock += ms;
}

void ScriptedInput::pushActive(int gain, int state) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = static_cast<Uint8>(gain);
    event.active.state = static_cast<Uint8>(state);
    events.push_back(event);
}
