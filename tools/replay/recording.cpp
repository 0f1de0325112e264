/*
 * Sits between the game and its input: RecordingInput passes each call on and writes the answer as
 * text, and ReplayInput parses that text into records and gives the answers back in the same
 * order. Replay works only while the game makes the same sequence of calls, which expect checks;
 * on the first mismatch it ends the run. worldHash and worldDump condense the world lists and
 * flags, so that two runs can be compared.
 */
#include "replay/recording.h"

#include <cstring>
#include <sstream>

#include "core/object.h"
#include "core/world_lists.h"
#include "game/frame_loop.h"
#include "game/level.h"
#include "physics/spring.h"
#include "physics/torus.h"
#include "player/hooks.h"

// ---------------------------------------------------------------- recording

RecordingInput::RecordingInput(FrameInput& source, std::ostream& out) : source(source), out(out) {
    out << "tethership-recording 1\n";
}

RecordingInput::~RecordingInput() {
    flush();
}

unsigned RecordingInput::seed() {
    const unsigned value = source.seed();
    out << "seed " << value << "\n";
    return value;
}

// Clock readings are held back to merge equal steps, so this must run before any other line whose
// order matters. Three readings 16 ms apart come out as "t 16 *3", a single one as "t 16".
void RecordingInput::flushTicks() {
    if (pendingCount == 0) return;
    out << "t " << pendingDelta;
    if (pendingCount > 1) out << " *" << pendingCount;
    out << "\n";
    pendingCount = 0;
}

void RecordingInput::flush() {
    flushTicks();
    out.flush();
}

Uint32 RecordingInput::getTicks() {
    const Uint32 now = source.getTicks();
    // Unsigned arithmetic keeps the step right when the clock wraps. The first delta is the whole
    // first reading, since lastTicks starts at 0, as the replay clock does.
    const Uint32 delta = now - lastTicks;
    lastTicks = now;
    // A different step ends the run, which has to be written before pendingDelta is replaced.
    if (pendingCount > 0 && delta != pendingDelta) flushTicks();
    pendingDelta = delta;
    pendingCount++;
    return now;
}

// The key array can change at every pump, including the pumps inside the
// event poll; a "k" line records the change where it happened.
void RecordingInput::noteKeys() {
    const Uint8* current = source.getKeyState();
    if (memcmp(current, keys, sizeof keys) == 0) return;
    // This copy is both the base for the next comparison and the array the game gets, so the game
    // sees only key states that have been recorded.
    memcpy(keys, current, sizeof keys);
    flushTicks();
    out << "k";
    for (int key = 0; key < SDLK_LAST; key++) {
        if (keys[key]) out << " " << key;
    }
    out << "\n";
}

void RecordingInput::pumpEvents() {
    source.pumpEvents();
    flushTicks();
    out << "p\n";
    // Written after the "p" line, so that replay applies the new keys once the pump is consumed.
    noteKeys();
}

int RecordingInput::pollEvent(SDL_Event* event) {
    // Loops past event types the format does not hold, so the game receives exactly the events
    // that are written.
    for (;;) {
        const int got = source.pollEvent(event);
        flushTicks();
        if (!got) {
            out << "n\n";
            // The poll that found nothing may have changed the keys as well, so they are noted on
            // this path too.
            noteKeys();
            return 0;
        }
        switch (event->type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out << "e key " << (event->type == SDL_KEYDOWN ? "down " : "up ")
                    << static_cast<int>(event->key.keysym.sym) << "\n";
                break;
            case SDL_MOUSEMOTION:
                out << "e motion " << event->motion.x << " " << event->motion.y << "\n";
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out << "e button " << (event->type == SDL_MOUSEBUTTONDOWN ? "down " : "up ")
                    << static_cast<int>(event->button.button) << " " << event->button.x << " "
                    << event->button.y << "\n";
                break;
            case SDL_QUIT:
                out << "e quit\n";
                break;
            case SDL_ACTIVEEVENT:
                out << "e active " << static_cast<int>(event->active.gain) << " "
                    << static_cast<int>(event->active.state) << "\n";
                break;
            default:
                continue;  // the game ignores it: neither record nor hand it out
        }
        noteKeys();
        return 1;
    }
}

Uint8* RecordingInput::getKeyState() {
    noteKeys();
    return keys;
}

int RecordingInput::playingMusic() {
    // Reduced to 0 or 1 because load rejects other values. As music starts at -1, the first answer
    // is always written.
    const int playing = source.playingMusic() ? 1 : 0;
    if (playing != music) {
        flushTicks();
        out << "m " << playing << "\n";
        music = playing;
    }
    return playing;
}

// ------------------------------------------------------------------ replay

static SDL_Event makeEvent(Uint8 type) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

// On failure the records read so far stay in place, so an input that failed to load should not be
// played.
bool ReplayInput::load(std::istream& in, std::string* error) {
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || line != "tethership-recording 1")
        return fail("not a tethership recording (version 1)");
    number = 1;
    bool haveSeed = false;
    while (std::getline(in, line)) {
        number++;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        // A record stands for one answer unless a "t" line gives a repeat count.
        Record r{0, 0, 1, makeEvent(0), {}};
        if (word == "seed") {
            // The seed is kept apart from the records, so its place among the lines does not
            // matter; if there are several, the last one counts.
            if (!(fields >> recordedSeed)) return fail("bad seed");
            haveSeed = true;
            continue;
        } else if (word == "t") {
            r.kind = 't';
            if (!(fields >> r.value)) return fail("bad clock reading");
            std::string repeat;
            if (fields >> repeat) {
                if (repeat.size() < 2 || repeat[0] != '*') return fail("bad repeat count");
                // atoi gives 0 for text that is no number, so the check below rejects "*x" as well
                // as "*0".
                r.count = std::atoi(repeat.c_str() + 1);
                if (r.count < 1) return fail("bad repeat count");
            }
        } else if (word == "p" || word == "n") {
            r.kind = word[0];
        } else if (word == "k") {
            r.kind = 'k';
            int key;
            // Codes are checked here because applyState later uses them as indexes into keys. A
            // bare "k" leaves the list empty, which releases every key.
            while (fields >> key) {
                if (key < 0 || key >= SDLK_LAST) return fail("bad key code");
                r.keys.push_back(key);
            }
            // The loop also stops at a word that is no number; only reaching the end of the line
            // means that every code was read.
            if (!fields.eof()) return fail("bad key code");
        } else if (word == "m") {
            r.kind = 'm';
            if (!(fields >> r.value) || r.value > 1) return fail("bad music state");
        } else if (word == "e") {
            r.kind = 'e';
            std::string what, direction;
            fields >> what;
            if (what == "quit") {
                r.event = makeEvent(SDL_QUIT);
            } else if (what == "key") {
                int sym;
                if (!(fields >> direction >> sym) || sym < 0 || sym >= SDLK_LAST)
                    return fail("bad key event");
                r.event = makeEvent(direction == "down" ? SDL_KEYDOWN : SDL_KEYUP);
                r.event.key.state = direction == "down" ? SDL_PRESSED : SDL_RELEASED;
                r.event.key.keysym.sym = static_cast<SDLKey>(sym);
            } else if (what == "motion") {
                int x, y;
                if (!(fields >> x >> y)) return fail("bad motion event");
                r.event = makeEvent(SDL_MOUSEMOTION);
                r.event.motion.x = static_cast<Uint16>(x);
                r.event.motion.y = static_cast<Uint16>(y);
            } else if (what == "button") {
                int button, x, y;
                if (!(fields >> direction >> button >> x >> y)) return fail("bad button event");
                const bool down = direction == "down";
                r.event = makeEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
                r.event.button.button = static_cast<Uint8>(button);
                r.event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                r.event.button.x = static_cast<Uint16>(x);
                r.event.button.y = static_cast<Uint16>(y);
            } else if (what == "active") {
                int gain, state;
                if (!(fields >> gain >> state) || gain < 0 || gain > 1 || state < 0 || state > 255)
                    return fail("bad active event");
                r.event = makeEvent(SDL_ACTIVEEVENT);
                r.event.active.gain = static_cast<Uint8>(gain);
                r.event.active.state = static_cast<Uint8>(state);
            } else {
                return fail("unknown event '" + what + "'");
            }
        } else {
            return fail("unknown line '" + word + "'");
        }
        records.push_back(r);
    }
    if (!haveSeed) return fail("no seed");
    return true;
}

// Runs before each answer, so a key or music change takes effect exactly between the two calls it
// was recorded between. It stops at the first record that answers a call and leaves it in place.
// Running out of records finishes the replay, even when the caller only asked for keys or music.
bool ReplayInput::applyState() {
    while (next < records.size()) {
        const Record& r = records[next];
        if (r.kind == 'k') {
            memset(keys, 0, sizeof keys);
            for (int key : r.keys) keys[key] = 1;
        } else if (r.kind == 'm') {
            music = static_cast<int>(r.value);
        } else {
            return true;
        }
        next++;
    }
    finish();
    return false;
}

void ReplayInput::finish() {
    if (ended) return;
    // Set before the callback, so that onEnd can use this input without being called again.
    ended = true;
    if (onEnd) onEnd();
}

// Only checks that the next record fits the call; the caller takes it and moves next on.
bool ReplayInput::expect(char kind, const char* call) {
    if (!applyState()) return false;
    if (records[next].kind == kind) return true;
    if (divergence.empty()) {
        divergence = std::string("the game called ") + call + " where the recording holds '" +
                     records[next].kind + "' (record " + std::to_string(next) + ")";
    }
    // Out of step: stop replaying and let the game end.
    next = records.size();
    finish();
    return false;
}

Uint32 ReplayInput::getTicks() {
    if (!expect('t', "getTicks")) {
        ticks += 1000;  // past the end: let any end screen run out
        return ticks;
    }
    // A reference, because the count is used up in the record itself, so a loaded recording can be
    // played only once. For "t 16 *3" each of three calls adds 16, and the third moves on to the
    // next record.
    Record& r = records[next];
    ticks += r.value;
    if (--r.count == 0) next++;
    return ticks;
}

void ReplayInput::pumpEvents() {
    if (expect('p', "pumpEvents")) next++;
    // Called even after the recording has run out, so per-frame reports go on until the game
    // stops.
    if (onPump) onPump();
}

int ReplayInput::pollEvent(SDL_Event* event) {
    if (ended || !applyState()) {
        // One quit event, then an empty queue: a loop that polls until there is nothing left would
        // otherwise never end.
        if (quitSent) return 0;
        quitSent = true;
        *event = makeEvent(SDL_QUIT);
        return 1;
    }
    const Record& r = records[next];
    // A poll has two valid answers, an event or an empty queue, so "n" is handled before expect
    // can call it a mismatch.
    if (r.kind == 'n') {
        next++;
        return 0;
    }
    // A failed expect has already set ended, so this call goes straight to the quit branch and
    // recurses no further.
    if (!expect('e', "pollEvent")) return pollEvent(event);
    *event = records[next++].event;
    return 1;
}

Uint8* ReplayInput::getKeyState() {
    applyState();
    return keys;
}

int ReplayInput::playingMusic() {
    applyState();
    return music;
}

// ------------------------------------------------------------ world state

namespace {

struct Hasher {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        // Each byte is mixed in and the result multiplied, so the same values in another order
        // give another hash. Raw bytes go in, so hashes are comparable only between builds with
        // the same type sizes and byte order.
        for (size_t i = 0; i < size; i++) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& field) {
        add(&field, sizeof field);
    }
};

}  // namespace

// Floats count by their exact bits, with no tolerance, so the smallest drift in one object shows.
// List order counts too: the same objects in another order hash differently. Adding, removing or
// reordering a field changes every hash, so stored ones have to be made again.
uint64_t worldHash() {
    Hasher h;
    for (const Object* o : objects) {
        h.add(o->mass), h.add(o->radius), h.add(o->x), h.add(o->y), h.add(o->vx), h.add(o->vy);
        h.add(o->angle), h.add(o->health), h.add(o->type), h.add(o->reloadTimer);
        h.add(o->enemyKind);
        // The flags are packed into one byte with a bit each, so no two combinations give the same
        // value.
        const unsigned char flags = (o->hitFlash ? 1 : 0) | (o->loaded ? 2 : 0) |
                                    (o->grappled ? 4 : 0) | (o->hidden ? 8 : 0);
        h.add(flags);
    }
    for (const Spring* s : springs) h.add(s->restLength), h.add(s->lastLength);
    for (const Object* o : drawables) h.add(o->type);
    const unsigned char hooks = (leftHookExtended ? 1 : 0) | (rightHookExtended ? 2 : 0) |
                                (leftHookGrappling ? 4 : 0) | (rightHookGrappling ? 8 : 0) |
                                (leftHookReturning ? 16 : 0) | (rightHookReturning ? 32 : 0);
    h.add(hooks);
    h.add(numEnemies), h.add(gameOver), h.add(backx), h.add(backy);
    return h.value;
}

std::string worldDump() {
    std::ostringstream out;
    // Nine significant digits are enough to tell any two different single-precision floats apart.
    out.precision(9);
    out << "level " << (mapPath.empty() ? "-" : mapPath) << (bossLevel ? " (boss next)" : "")
        << "\n";
    out << "frames " << frameCount << "\n";
    // There is no ship outside a level, and the dump must work there too.
    if (ship) {
        out << "ship " << ship->x << " " << ship->y << " velocity " << ship->vx << " " << ship->vy
            << " health " << ship->health << " type " << ship->type << "\n";
    } else {
        out << "ship none\n";
    }
    out << "enemies " << numEnemies << "\n";
    out << "objects " << objects.size() << " drawables " << drawables.size() << " springs "
        << springs.size() << " connectors " << connectors.size() << "\n";
    out << "hooks left " << (leftHookExtended ? "extended " : "")
        << (leftHookGrappling ? "holding" : "") << " right "
        << (rightHookExtended ? "extended " : "") << (rightHookGrappling ? "holding" : "") << "\n";
    out << "gameover " << (gameOver ? 1 : 0) << "\n";
    return out.str();
}
