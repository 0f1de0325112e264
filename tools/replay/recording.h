// Recordings of everything the game reads through its input seam, and the
// two seam sources that write and replay them.
//
// A recording is a small text file:
//
//   tethership-recording 1
//   seed <n>                  the random seed handed out at start-up
//   t <delta> [*<count>]      a clock reading: the previous one plus delta
//                             (count readings in a row with the same delta)
//   p                         the event queue was pumped
//   e key down|up <sym>       an event handed out by the queue
//   e motion <x> <y>
//   e button down|up <button> <x> <y>
//   e quit
//   e active <gain> <state>   focus or iconify change (SDL_ACTIVEEVENT)
//   n                         the queue had no more events
//   k [<sym> ...]             from here on, exactly these keys are held
//   m 0|1                     from here on, music is (not) playing
//
// Lines are in the order the game made its calls; "k" and "m" lines take
// effect where they stand. Other event types are not recorded: the game
// ignores them. Recordings made before the game paused on focus loss hold no
// "e active" line and replay as they always did. Blank lines and lines starting with '#' are comments.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/frame_input.h"

// Wraps another source and writes everything it answers to out.
class RecordingInput : public FrameInput {
public:
    RecordingInput(FrameInput& source, std::ostream& out);
    ~RecordingInput() override;
    unsigned seed() override;
    Uint32 getTicks() override;
    void pumpEvents() override;
    int pollEvent(SDL_Event* event) override;
    Uint8* getKeyState() override;
    int playingMusic() override;
    // Pacing reaches the wrapped source and is not recorded: the waits only
    // shape the clock readings, which are.
    Uint32 pacingTicks() override { return source.pacingTicks(); }
    void delay(Uint32 ms) override { source.delay(ms); }
    // Writes any pending clock run; call before the process ends.
    void flush();

private:
    void noteKeys();
    void flushTicks();
    FrameInput& source;
    std::ostream& out;
    Uint32 lastTicks = 0;
    Uint32 pendingDelta = 0;
    int pendingCount = 0;
    Uint8 keys[SDLK_LAST] = {};
    int music = -1;
};

// Answers the game from a recording. When the recording is used up it calls
// onEnd once, then ends the game: the clock runs on so any end screen
// finishes, and the queue hands out a quit event.
class ReplayInput : public FrameInput {
public:
    // Reads a recording; false (with a message in error) when it is malformed.
    bool load(std::istream& in, std::string* error);
    unsigned seed() override { return recordedSeed; }
    Uint32 getTicks() override;
    void pumpEvents() override;
    int pollEvent(SDL_Event* event) override;
    Uint8* getKeyState() override;
    int playingMusic() override;
    // A replay runs as fast as it can: frame pacing never waits.
    Uint32 pacingTicks() override { return ticks; }
    void delay(Uint32) override {}

    std::function<void()> onPump;  // after every pump, for per-frame reports
    std::function<void()> onEnd;
    // Set when the game asked for something the recording does not hold next.
    std::string divergence;

private:
    struct Record {
        char kind;  // 't', 'p', 'e', 'n', 'k', 'm'
        Uint32 value;
        int count;
        SDL_Event event;
        std::vector<int> keys;
    };
    // Applies the "k" and "m" lines at the head; true when a record is left.
    bool applyState();
    bool expect(char kind, const char* call);
    void finish();
    std::vector<Record> records;
    size_t next = 0;
    unsigned recordedSeed = 0;
    Uint32 ticks = 0;
    Uint8 keys[SDLK_LAST] = {};
    int music = 0;
    bool ended = false;
    bool quitSent = false;
};

// A hash of the whole world state (every object, spring and flag).
uint64_t worldHash();
// A readable summary of the world, one "name value" per line.
std::string worldDump();
