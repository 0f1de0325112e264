#!/usr/bin/python3
"""The game's window or its X connection goes away under it: the game must end
as a quit ends it, with status 0, the frame statistics when a level runs
(nothing on the title screen), and no X error report.

Each case runs the real game on a fresh Xvfb:
  - in a level, its window (--window) destroyed by another client
    (XDestroyWindow, here through libX11 and ctypes);
  - in a level in full screen, the window that shows the picture destroyed;
  - on the title screen, its window destroyed;
  - in a level, the game's connection closed by `xdotool windowkill`
    (XKillClient);
  - in a level, the X server killed.

usage: window_loss.py GAME_BINARY GAME_DATA_DIR [SCREENSHOT_DIR]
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
from real_window import (Failure, Session, box_is, digits_shown, enemy_counts,  # noqa: E402
                         game_window, read_maps, start_x_server)

STATISTICS = re.compile(r"^Average frame time: \d+ms;  Maximum frame time: \d+ms\n$")


def destroy_window(display, window):
    """XDestroyWindow from a client of our own, as a window manager or a tool would."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("cannot open display " + display)
    xlib.XDestroyWindow(connection, int(window))
    xlib.XSync(connection, 0)
    xlib.XCloseDisplay(connection)


def picture_window(session):
    """In full screen SDL 1.2 shows the game in an override-redirect window of
    its own, a child of the root; the window named Tethership is another,
    unmapped one. sdl12-compat (SDL 2) shows it in the named window."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=session.env,
                          stdout=subprocess.PIPE, text=True, check=True).stdout
    for window in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M):
        info = subprocess.run(["xwininfo", "-id", window], env=session.env,
                              stdout=subprocess.PIPE, text=True).stdout
        if "Map State: IsViewable" in info and "Override Redirect State: yes" in info:
            return window
    return game_window(session)


def destroy_named(session, server):
    destroy_window(session.env["DISPLAY"], int(game_window(session), 0))


def destroy_picture(session, server):
    destroy_window(session.env["DISPLAY"], int(picture_window(session), 0))


def window_kill(session, server):
    session.xdotool("windowkill", game_window(session))


def kill_server(session, server):
    server.send_signal(signal.SIGKILL)
    server.wait()


# name, command-line options, whether the loss comes in a level, the loss
CASES = [
    ("window destroyed in a level", ["--window"], True, destroy_named),
    ("full-screen picture window destroyed in a level", [], True, destroy_picture),
    ("window destroyed on the title screen", ["--window"], False, destroy_named),
    ("connection killed (xdotool windowkill) in a level", ["--window"], True, window_kill),
    ("X server killed in a level", ["--window"], True, kill_server),
]


def run_case(game, data, shots, enemies, name, options, in_level, lose):
    server, display = start_x_server()
    session = Session(display, os.path.join(shots, re.sub(r"\W+", "-", name)))
    os.makedirs(session.shots, exist_ok=True)
    env = dict(session.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([game] + options, cwd=data, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    try:
        session.wait_for("title", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)), 30)
        if in_level:
            session.tap("space")
            # The HUD's count of the first map's enemies. Not the hull: on a
            # loaded machine the enemies ram the idle ship before a
            # screenshot shows its first frames.
            first = read_maps(data)[0]
            session.wait_for("level", lambda im: digits_shown(im, data, 445, 545, enemies[first]),
                             30)
        lost = time.time()
        lose(session, server)
        try:
            out, err = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("%s: the game still runs 20 s after the loss" % name)
        seconds = time.time() - lost
        if process.returncode != 0:
            raise Failure("%s: status %d, output %r, errors %r"
                          % (name, process.returncode, out, err))
        if in_level and not STATISTICS.match(out):
            raise Failure("%s: no frame statistics, output %r" % (name, out))
        if not in_level and out:
            raise Failure("%s: the title screen's quit prints nothing, but %r" % (name, out))
        if "X Error" in err or "XIO" in err:
            raise Failure("%s: an X error was reported: %r" % (name, err))
        print("%s: exit 0 %.2f s after the loss; %s" % (name, seconds, out.strip() or "no output"))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        if server.poll() is None:
            server.kill()
            server.wait()


def main():
    game, data = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="tethership-loss-")
    enemies = enemy_counts(data)
    try:
        for case in CASES:
            run_case(game, data, shots, enemies, *case)
        return 0
    except Failure as failure:
        print("FAILED:", failure, "- screenshots in", shots)
        return 1


if __name__ == "__main__":
    sys.exit(main())
