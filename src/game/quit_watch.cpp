#include "game/quit_watch.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/frame_loop.h"
#include "game/level.h"
#include "player/controls.h"

namespace {

// Everything here is trivially destructible: the watchdog may still run
// while exit() tears the program down.
std::atomic<bool> asked{false};
// Who answers: 0 nobody yet, 1 the main thread, 2 the watchdog.
std::atomic<int> answerer{0};
sem_t wakeWatchdog;
sem_t watchdogStarted;
bool watching = false;
struct sigaction previousInt;
struct sigaction previousTerm;

// The keys of the frame, kept while a slow frame pumps events (pumping
// updates SDL's live key array, which the steps would otherwise read).
Uint8 frameKeys[SDLK_LAST];
Uint32 stepDelayMs = 0;  // TETHERSHIP_TEST_STEP_DELAY_MS
Uint32 pumpedFrame = 0;  // frameStart of the frame that last pumped
Uint32 lastPump = 0;

void callPrevious(const struct sigaction& previous, int signal, siginfo_t* info, void* context) {
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN &&
               previous.sa_handler != nullptr) {
        previous.sa_handler(signal);
    }
}

void onQuitSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    askQuit();
    callPrevious(signal == SIGINT ? previousInt : previousTerm, signal, info, context);
    errno = savedErrno;
}

void sleepMs(long ms) {
    timespec rest = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

void waitFor(sem_t* semaphore) {
    while (sem_wait(semaphore) != 0) {
    }
}

void* watchdog(void*) {
    sem_post(&watchdogStarted);
    waitFor(&wakeWatchdog);
    sleepMs(QUIT_GRACE_MS);
    int nobody = 0;
    if (answerer.compare_exchange_strong(nobody, 2)) {
        if (levelRunning) printFrameStatistics();
        fflush(stdout);
        _exit(0);
    }
    // The main thread answered and is ending the game; its clean-up (SDL's:
    // the window, the audio thread) gets a quarter of a second more before
    // the process ends anyway. Its output is flushed already.
    sleepMs(QUIT_GRACE_MS / 2);
    _exit(0);
}

void install(int signal, struct sigaction* previous) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = onQuitSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

// While the steps read SDL's live key array, points them at a copy of it.
void keepFrameKeys() {
    int count = 0;
    Uint8* live = SDL_GetKeyState(&count);
    if (keyState != live || count <= 0 || count > SDLK_LAST) return;
    memcpy(frameKeys, live, static_cast<size_t>(count));
    keyState = frameKeys;
}

}  // namespace

void watchQuit() {
    if (watching) return;
    if (sem_init(&wakeWatchdog, 0, 0) != 0 || sem_init(&watchdogStarted, 0, 0) != 0) return;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, watchdog, nullptr) != 0) return;
    pthread_detach(thread);
    // A program that ends right after starting (a bad file, a test) must not
    // exit while the new thread is still being set up: the leak check that
    // AddressSanitizer runs at exit then counts the thread's half-made start
    // as lost memory. Waiting costs a few microseconds, once.
    waitFor(&watchdogStarted);
    watching = true;
    if (const char* delay = getenv("TETHERSHIP_TEST_STEP_DELAY_MS")) {
        stepDelayMs = static_cast<Uint32>(strtoul(delay, nullptr, 10));
    }
    install(SIGINT, &previousInt);
    install(SIGTERM, &previousTerm);
}

bool quitAsked() {
    return asked.load(std::memory_order_relaxed);
}

void askQuit() {
    if (asked.exchange(true)) return;
    if (watching) sem_post(&wakeWatchdog);
}

bool quitPumpDue(Uint32 frameStart, Uint32 last, Uint32 now) {
    // Unsigned differences: a wrap of the tick counter is harmless.
    return now - frameStart >= QUIT_PUMP_AFTER_MS && now - last >= QUIT_PUMP_EVERY_MS;
}

void checkQuitBetweenSteps(Uint32 frameStart) {
    if (stepDelayMs) SDL_Delay(stepDelayMs);
    if (quitAsked()) answerQuit();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const Uint32 now = SDL_GetTicks();
    if (pumpedFrame != frameStart) {
        pumpedFrame = frameStart;
        lastPump = frameStart;
    }
    if (!quitPumpDue(frameStart, lastPump, now)) return;
    lastPump = now;
    keepFrameKeys();
    SDL_PumpEvents();
    // The quit event stays queued; the answer does not return anyway.
    SDL_Event quit;
    if (SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0) {
        askQuit();
        answerQuit();
    }
}

void answerQuit() {
    // Wakes the watchdog too, should SDL's clean-up in exit() hang.
    askQuit();
    int nobody = 0;
    if (answerer.compare_exchange_strong(nobody, 1)) {
        if (levelRunning) {
            printFrameStatistics();
            // The level's world is given back as a level's end gives it back,
            // also in the middle of a frame (as Escape leaves one), so that
            // nothing it made is left behind when the process ends.
            disposeLevel();
        }
        fflush(stdout);
        exit(0);
    }
    // The watchdog is printing and ending the process.
    for (;;) pause();
}
