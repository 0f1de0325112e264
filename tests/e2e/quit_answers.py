#!/usr/bin/python3
"""The game always answers a quit, and plays without a sound device.

Each case runs the real game on a fresh Xvfb:
  - a level whose steps are made 50 ms slower each (the game's test setting
    TETHERSHIP_TEST_STEP_DELAY_MS), so that its frames of 100 steps take five
    seconds: SIGTERM, then SIGINT, then the window's close button (the window
    manager's WM_DELETE_WINDOW message) in the middle of such a frame must end
    the game within one second, with the frame statistics and status 0;
  - without a sound device (SDL's audio driver broken): the start-up stops
    with "Unable to open audio!" (status 1) and says on standard error how to
    play without sound; with --no-sound the game starts, a level is played
    with thrust, hooks and the pause, and SIGTERM ends it with the statistics
    and status 0.

usage: quit_answers.py GAME_BINARY GAME_DATA_DIR [SCREENSHOT_DIR]
"""
import ctypes
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window import (Failure, Session, box_is, game_window,  # noqa: E402
                         start_x_server)

STATISTICS = re.compile(r"^Average frame time: (\d+)ms;  Maximum frame time: (\d+)ms\n$")
BROKEN_AUDIO = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/nonexistent/dir/audio.raw"}


class ClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent, padded to the size of an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 24)]


def close_window(display, window):
    """What a window manager sends when its close button is pressed."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("cannot open display " + display)
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.window = int(window, 0)
    event.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    event.data[1] = 0  # CurrentTime
    xlib.XSendEvent(connection, int(window, 0), 0, 0, ctypes.byref(event))
    xlib.XSync(connection, 0)
    xlib.XCloseDisplay(connection)


def start(game, data, display, shots, options, env_extra):
    session = Session(display, shots)
    os.makedirs(shots, exist_ok=True)
    env = dict(session.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    env.update(env_extra)
    process = subprocess.Popen([game, "--window"] + options, cwd=data, env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    session.wait_for("title", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)), 30)
    return session, process


def end_with(process, sig, name, session=None):
    """Sends sig (or closes the window when sig is None); the game must be
    gone within a second with the statistics."""
    window = game_window(session) if sig is None else None
    sent = time.time()
    if sig is None:
        close_window(session.env["DISPLAY"], window)
    else:
        process.send_signal(sig)
    try:
        out, err = process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("%s: the game still runs 10 s after the signal" % name)
    seconds = time.time() - sent
    if process.returncode != 0:
        raise Failure("%s: status %d, output %r, errors %r" % (name, process.returncode, out, err))
    found = STATISTICS.match(out)
    if not found:
        raise Failure("%s: no frame statistics, output %r" % (name, out))
    if seconds > 1.0:
        raise Failure("%s: ended %.2f s after the signal" % (name, seconds))
    return seconds, int(found.group(2))


def slow_frame_case(game, data, shots, sig, name):
    server, display = start_x_server()
    try:
        session, process = start(game, data, display, shots, [],
                                 {"TETHERSHIP_TEST_STEP_DELAY_MS": "50"})
        try:
            session.tap("space")
            # The first frames are short; from the second or third on they
            # take 100 steps, five seconds.
            time.sleep(8)
            seconds, longest = end_with(process, sig, name, session)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        if longest < 2000:
            raise Failure("%s: the frames were not slow, longest %d ms" % (name, longest))
        print("%s: exit 0 %.2f s after the request, frames up to %d ms"
              % (name, seconds, longest))
    finally:
        server.kill()
        server.wait()


def no_sound_case(game, data, shots):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", **BROKEN_AUDIO)
    failed = subprocess.run([game], cwd=data, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=30)
    if failed.returncode != 1 or failed.stdout != "Unable to open audio!\n":
        raise Failure("no sound device: status %d, output %r"
                      % (failed.returncode, failed.stdout))
    if "tethership --no-sound" not in failed.stderr:
        raise Failure("no sound device: no way round on standard error: %r" % failed.stderr)

    server, display = start_x_server()
    try:
        session, process = start(game, data, display, shots, ["--no-sound"], BROKEN_AUDIO)
        try:
            session.tap("space")
            time.sleep(2)
            session.hold("Up", 1.0)  # the thrust loop
            session.xdotool("click", "1")  # a hook
            session.tap("p")  # the pause and its end
            time.sleep(0.5)
            session.tap("p")
            session.hold("Up", 0.5)
            seconds, _ = end_with(process, signal.SIGTERM, "--no-sound")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        print("no sound device: status 1 with the way round; --no-sound: a level played, "
              "exit 0 %.2f s after SIGTERM" % seconds)
    finally:
        server.kill()
        server.wait()


def main():
    game, data = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="tethership-quit-")
    try:
        slow_frame_case(game, data, os.path.join(shots, "sigterm"), signal.SIGTERM,
                        "SIGTERM in a slow frame")
        slow_frame_case(game, data, os.path.join(shots, "sigint"), signal.SIGINT,
                        "SIGINT in a slow frame")
        slow_frame_case(game, data, os.path.join(shots, "close"), None,
                        "window closed in a slow frame")
        no_sound_case(game, data, os.path.join(shots, "no-sound"))
        return 0
    except Failure as failure:
        print("FAILED:", failure, "- screenshots in", shots)
        return 1


if __name__ == "__main__":
    sys.exit(main())
