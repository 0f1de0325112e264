/* A gamepad for tests, preloaded into the game (LD_PRELOAD). SDL 1.2 opens
 * the device named by SDL_JOYSTICK_DEVICE; when that is the path named by
 * SCRIPTED_PAD_PATH (a named pipe the test made), this library answers SDL's
 * calls on it as Linux's joystick interface (/dev/input/js*) does: the
 * device refuses the event interface's requests (EVIOCG*), so SDL falls back
 * to JSIOCGAXES, JSIOCGBUTTONS and JSIOCGNAME, which are answered here as an
 * Xbox-style pad under the xpad driver (8 axes, 11 buttons), and SDL reads
 * struct js_event records, which the test writes into the pipe. The pipe is
 * opened without blocking, so a pipe without a writer reads as no events.
 * With SCRIPTED_PAD_LOG set, every answered request goes to standard error. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#define AXES 8
#define BUTTONS 11
#define MAX_FDS 16

static const char NAME[] = "Scripted Xbox-style pad";
static int padFds[MAX_FDS];
static int padFdCount = 0;

static int isPadPath(const char* path) {
    const char* pad = getenv("SCRIPTED_PAD_PATH");
    return pad && path && strcmp(path, pad) == 0;
}

static int isPadFd(int fd) {
    for (int i = 0; i < padFdCount; i++)
        if (padFds[i] == fd) return 1;
    return 0;
}

static void note(const char* what, unsigned long request) {
    if (getenv("SCRIPTED_PAD_LOG")) fprintf(stderr, "scripted pad: %s %#lx\n", what, request);
}

static int openPad(int (*real)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    const int fd = real(path, flags | O_NONBLOCK, mode);
    if (fd >= 0 && padFdCount < MAX_FDS) padFds[padFdCount++] = fd;
    note("open", (unsigned long)fd);
    return fd;
}

static int forward(const char* symbol, const char* path, int flags, va_list args) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) mode = va_arg(args, mode_t);
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, symbol);
    if (isPadPath(path)) return openPad(real, path, flags, mode);
    return real(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = forward("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = forward("open64", path, flags, args);
    va_end(args);
    return fd;
}

int close(int fd) {
    static int (*real)(int) = NULL;
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    for (int i = 0; i < padFdCount; i++) {
        if (padFds[i] == fd) {
            padFds[i] = padFds[--padFdCount];
            note("close", (unsigned long)fd);
            break;
        }
    }
    return real(fd);
}

int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (!isPadFd(fd)) {
        static int (*real)(int, unsigned long, ...) = NULL;
        if (!real) real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
        return real(fd, request, arg);
    }
    note("ioctl", request);
    if (request == JSIOCGAXES) {
        *(unsigned char*)arg = AXES;
        return 0;
    }
    if (request == JSIOCGBUTTONS) {
        *(unsigned char*)arg = BUTTONS;
        return 0;
    }
    if (request == JSIOCGVERSION) {
        *(unsigned int*)arg = JS_VERSION;
        return 0;
    }
    if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == _IOC_NR(JSIOCGNAME(0))) {
        const size_t room = _IOC_SIZE(request);
        if (room == 0) return 0;
        strncpy((char*)arg, NAME, room - 1);
        ((char*)arg)[room - 1] = '\0';
        return (int)strlen((char*)arg);
    }
    /* The event interface's requests and anything else: not this device. */
    errno = EINVAL;
    return -1;
}
