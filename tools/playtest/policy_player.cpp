/*
 * Stands in for a person by supplying clock, key states and events. pumpEvents starts a frame: it
 * empties the queue, then walks the title menu or, while a ship exists, lets the policy look and
 * act. pollEvent afterwards hands out what was queued, in order.
 */
#include "playtest/policy_player.h"

#include <cstring>

#include "core/world_lists.h"
#include "replay/title_keys.h"

PolicyPlayer::PolicyPlayer(unsigned seed, int shipChoice, int mapChoice,
                           std::unique_ptr<Policy> policy)
    : seedValue(seed),
      shipChoice(shipChoice),
      mapChoice(mapChoice),
      policy(std::move(policy)),
      rng(seed) {}

// Each call moves time on by a whole frame, so asking twice in one frame would double its length.
Uint32 PolicyPlayer::getTicks() {
    ticks += frameMs;
    return ticks;
}

// The first track plays on for the whole run.
int PolicyPlayer::playingMusic() {
    if (!musicStarted) {
        musicStarted = true;
        return 0;
    }
    return 1;
}

void PolicyPlayer::queueKey(SDLKey key) {
    keys[key] = 1;
    SDL_Event& event = queue[queued++];
    memset(&event, 0, sizeof event);
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
}

// The title walk shared with the random player (replay/title_keys.h).
void PolicyPlayer::titleFrame() {
    memset(keys, 0, sizeof keys);
    const SDLKey key = titleKey(titleStep++, shipChoice, mapChoice);
    if (key == SDLK_SPACE) {
        // Space is only held, without an event, and ends the walk; the step goes back to 0 so that
        // the next title screen starts from the first key.
        keys[SDLK_SPACE] = 1;
        titleStep = 0;
    } else if (key != SDLK_UNKNOWN) {
        queueKey(key);
    }
}

void PolicyPlayer::levelFrame() {
    // Saved before the new draw: the eye gets the previous length, while the new one, 20 to 33 ms,
    // is what getTicks adds next.
    const int lastFrameMs = static_cast<int>(frameMs);
    frameMs = 20 + rng() % 14;
    const View view = eye.look(lastFrameMs);
    Hands hands;
    policy->act(view, shipChoice, hands);
    for (int key = 0; key < SDLK_LAST; key++) keys[key] = hands.keys[key] ? 1 : 0;
    auto mouse = [&](Uint8 type, int button) {
        SDL_Event& event = queue[queued++];
        memset(&event, 0, sizeof event);
        event.type = type;
        // Clamped before the cast, since -5 would become 65531 as a Uint16.
        const Uint16 x = static_cast<Uint16>(hands.pointerX < 0 ? 0 : hands.pointerX > 799 ? 799 : hands.pointerX);
        const Uint16 y = static_cast<Uint16>(hands.pointerY < 0 ? 0 : hands.pointerY > 599 ? 599 : hands.pointerY);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = static_cast<Uint8>(button);
            event.button.state = SDL_PRESSED;
            event.button.x = x;
            event.button.y = y;
        }
    };
    // Motion is queued first so that the pointer arrives before the click.
    if (hands.moved) mouse(SDL_MOUSEMOTION, 0);
    if (hands.leftClick) mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    if (hands.rightClick) mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
}

void PolicyPlayer::pumpEvents() {
    queued = 0;
    handedOut = 0;
    if (ship) {
        levelFrame();
    } else {
        titleFrame();
    }
}

int PolicyPlayer::pollEvent(SDL_Event* event) {
    if (handedOut >= queued) return 0;
    *event = queue[handedOut++];
    return 1;
}
