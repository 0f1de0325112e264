/*
 * Plays the plan by filling a small event queue and a key array at each pump, which pollEvent and
 * getKeyState then hand out. Whether a ship exists decides between a title and a level frame, and
 * the started flag links the two: the first level frame sets it, and a title frame after the last
 * planned frame clears it and moves to the next entry. All draws come from one seeded generator,
 * so adding or moving a draw changes the rest of the play for the same seed.
 */
#include "replay/random_player.h"

#include <cstring>

#include "core/world_lists.h"
#include "game/level.h"
#include "replay/title_keys.h"

// How long the player pretends a music track lasts, in game time.
static const Uint32 TRACK_LENGTH = 60000;

RandomPlayer::RandomPlayer(unsigned seed, std::vector<PlannedLevel> plan)
    : seedValue(seed), plan(std::move(plan)), framesLeft(0), rng(seed) {}

Uint32 RandomPlayer::getTicks() {
    // Each reading moves the clock by the current frame time, so two readings in one frame advance
    // it twice.
    ticks += frameMs;
    return ticks;
}

int RandomPlayer::playingMusic() {
    // A won level fades its track out; the boss track starts after it.
    if (bossLevel && !wasBossLevel) musicStarted = false;
    wasBossLevel = bossLevel;
    // Answers 0 once when a track is due and counts the new track from that moment; later calls
    // answer 1 until more than TRACK_LENGTH has passed.
    if (!musicStarted || ticks - musicStart > TRACK_LENGTH) {
        musicStarted = true;
        musicStart = ticks;
        return 0;
    }
    return 1;
}

void RandomPlayer::queueKey(SDLKey key) {
    keys[key] = 1;
    // The queue has room for 8. A level frame adds at most 5: the motion, two buttons, and a focus
    // event with P.
    SDL_Event& event = queue[queued++];
    memset(&event, 0, sizeof event);
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
}

void RandomPlayer::queueButton(int button, int x, int y) {
    SDL_Event& event = queue[queued++];
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    event.button.button = static_cast<Uint8>(button);
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
}

void RandomPlayer::queueFocus(int gain) {
    SDL_Event& event = queue[queued++];
    memset(&event, 0, sizeof event);
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = static_cast<Uint8>(gain);
    event.active.state = SDL_APPINPUTFOCUS;
}

void RandomPlayer::queuePauses(int frame) {
    if (pauseAt < 0) return;
    const int step = frame - pauseAt;
    // pauseLength must not be 0 here, as it divides. With pauseAt 100 and pauseLength 30, P comes
    // at frames 100 and 130, focus goes at 160, and focus and P return at 190.
    if (step < 0 || step % pauseLength != 0) return;
    switch (step / pauseLength) {
        case 0:
        case 1:
            queueKey(SDLK_p);
            break;
        case 2:
            queueFocus(0);
            break;
        case 3:
            queueFocus(1);
            queueKey(SDLK_p);
            break;
        default:
            break;
    }
}

// One key every other frame, as a player would (replay/title_keys.h): Right
// for the ship, Down to the map row, Right for the map, then Space. Once the
// plan is played, Escape.
void RandomPlayer::titleFrame() {
    memset(keys, 0, sizeof keys);
    // A level that ended early still has frames left, so the same entry is chosen again and plays
    // only the rest, without a second onLevelStart.
    if (started && framesLeft <= 0) {
        current++;
        started = false;
    }
    if (current >= plan.size()) {
        queueKey(SDLK_ESCAPE);
        return;
    }
    const SDLKey key = titleKey(titleStep++, plan[current].shipChoice, plan[current].mapChoice);
    if (key == SDLK_SPACE) {
        keys[SDLK_SPACE] = 1;
        titleStep = 0;
    } else if (key != SDLK_UNKNOWN) {
        queueKey(key);
    }
}

void RandomPlayer::levelFrame() {
    if (!started) {
        started = true;
        framesLeft = plan[current].frames;
        if (onLevelStart) onLevelStart(static_cast<int>(current));
    }
    // With 10 planned frames, nine are played and the tenth holds Escape, which stays held while
    // the ship exists.
    if (--framesLeft <= 0) {
        memset(keys, 0, sizeof keys);
        keys[SDLK_ESCAPE] = 1;
        return;
    }
    std::uniform_int_distribution<int> percent(0, 99);
    // Frames of 10 to 30 ms, like a real machine, now and then a slow one.
    frameMs = 10 + rng() % 21;
    if (percent(rng) == 0) frameMs = 150;
    if (percent(rng) < 5) {
        memset(keys, 0, sizeof keys);
        const SDLKey choices[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w,
                                  SDLK_a,  SDLK_s,    SDLK_d,    SDLK_e,     SDLK_q};
        // Up to two keys; both picks can fall on the same one. Between these redraws the held keys
        // stay down.
        const int held = rng() % 3;
        for (int i = 0; i < held; i++) keys[choices[rng() % 10]] = 1;
    }
    const int x = rng() % 800;
    const int y = rng() % 600;
    SDL_Event& motion = queue[queued++];
    memset(&motion, 0, sizeof motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Uint16>(x);
    motion.motion.y = static_cast<Uint16>(y);
    if (percent(rng) < 4) queueButton(SDL_BUTTON_LEFT, x, y);
    if (percent(rng) < 2) queueButton(SDL_BUTTON_RIGHT, x, y);
    queuePauses(plan[current].frames - framesLeft);
}

void RandomPlayer::pumpEvents() {
    queued = 0;
    handedOut = 0;
    if (ship) {
        levelFrame();
    } else {
        titleFrame();
    }
}

int RandomPlayer::pollEvent(SDL_Event* event) {
    if (handedOut >= queued) return 0;
    *event = queue[handedOut++];
    return 1;
}
