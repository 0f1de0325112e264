#!/usr/bin/python3
"""The game played with a gamepad in a real window: SDL 1.2's own joystick
code reads a scripted pad (the preloaded library tests/e2e/scripted_pad.c
answers SDL's requests on a named pipe as Linux's joystick interface does,
and this script writes the pad's events into the pipe).

The game runs under tethership-record, which records everything the game
reads through its input seam. With the pad alone: d-pad to ship 3 and the
map row, A starts the first map; the left stick flies, the right stick aims
(the cursor goes to the circle round the ship and stays when the stick is
let go), Start pauses and plays on, RB launches hooks at the planet the ship
passes under, Back leaves the level and then the game. Then the recording holds the pad
only as keys and mouse events, and replaying it headless ends the level
with a hook holding something.

usage: gamepad.py RECORD_TOOL REPLAY_TOOL PAD_LIBRARY GAME_DATA_DIR [SCREENSHOT_DIR]
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window import (Failure, Session, box_is, digits_shown, enemy_counts,  # noqa: E402
                         read_maps, sign_pixels, sign_shown, start_x_server)

# struct js_event types
JS_BUTTON, JS_AXIS = 1, 2
# The xpad numbering the game assumes.
MOVE_Y, AIM_X, AIM_Y, DPAD_X, DPAD_Y = 1, 3, 4, 6, 7
A, RB, BACK, START = 0, 5, 6, 7
FULL = 32767
SDLK_UP, SDLK_RIGHT, SDLK_LEFT = 273, 275, 276


class Pad:
    """Writes struct js_event records into the pipe the game reads."""

    def __init__(self, path):
        self.fd = os.open(path, os.O_WRONLY)
        self.start = time.time()

    def send(self, kind, number, value):
        ms = int((time.time() - self.start) * 1000) & 0xFFFFFFFF
        try:
            os.write(self.fd, struct.pack("<IhBB", ms, value, kind, number))
        except BrokenPipeError:
            # The game has left (Back on the title screen ends it at once).
            pass

    def axis(self, number, value):
        self.send(JS_AXIS, number, value)

    def press(self, button, seconds=0.25):
        """Held long enough for a loaded machine's frame to see it."""
        self.send(JS_BUTTON, button, 1)
        time.sleep(seconds)
        self.send(JS_BUTTON, button, 0)
        time.sleep(0.25)

    def push(self, axis, value, seconds=0.25):
        self.axis(axis, value)
        time.sleep(seconds)
        self.axis(axis, 0)
        time.sleep(0.25)


def cursor_at(image, data, x, y):
    cursor = Image.open(os.path.join(data, "main", "cursor.png")).convert("RGBA")
    cx, cy = x - cursor.width // 2, y - cursor.height // 2
    opaque = [(i, j) for j in range(cursor.height) for i in range(cursor.width)
              if cursor.getpixel((i, j))[3] == 255]
    return sum(image.getpixel((cx + i, cy + j)) == cursor.getpixel((i, j))[:3]
               for i, j in opaque) > len(opaque) // 2


def half_away(x):
    """Rounded half away from zero, as C's lround."""
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


# The HUD's hull and foes boxes and the radar, whose cyan is not the planet's.
HUD = ((395, 405, 520, 455), (395, 535, 505, 580), (590, 390, 800, 600))


def nearest_planet(image):
    """(distance, x, y) of the planet's pixel nearest the screen centre (the
    ship), or None: the first map's planet is the only large light blue
    thing (the ship's own cockpit, within 45 px of the centre, is not it)."""
    best = None
    count = 0
    for y in range(0, 600, 2):
        for x in range(0, 800, 2):
            if any(x1 <= x <= x2 and y1 <= y <= y2 for x1, y1, x2, y2 in HUD):
                continue
            r, g, b = image.getpixel((x, y))
            if b > 140 and b > r + 70 and g > r + 20:
                d = math.hypot(x - 400, y - 300)
                if d < 45:
                    continue
                count += 1
                if best is None or d < best[0]:
                    best = (d, x, y)
    return best if count >= 50 else None


def play(session, pad, data):
    enemies = enemy_counts(data)
    session.wait_for("title", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)))
    # The d-pad twice to the right: the third ship; down: the map row.
    pad.push(DPAD_X, FULL)
    pad.push(DPAD_X, FULL)
    session.wait_for("pad-ship-3", lambda im: box_is(im, 525, 165, 675, 340, (255, 0, 0)))
    pad.push(DPAD_Y, FULL)
    session.wait_for("pad-map-row", lambda im: box_is(im, 320, 375, 450, 435, (255, 255, 0)))
    first = read_maps(data)[0]
    pad.press(A)
    session.wait_for("pad-level", lambda im: digits_shown(im, data, 445, 545, enemies[first]))

    # Aim with the right stick: to the right, the pointer 200 px right of the
    # ship; let go, it stays there.
    pad.axis(AIM_X, FULL)
    session.wait_for("pad-aim-right", lambda im: cursor_at(im, data, 600, 300))
    pad.axis(AIM_X, 0)
    time.sleep(0.4)
    if not cursor_at(session.screenshot("pad-aim-let-go"), data, 600, 300):
        raise Failure("the pointer did not stay where the stick left it")

    # Start pauses: the sign over a still picture; Start again plays on.
    sign = sign_pixels(data)
    pad.press(START)
    paused = session.wait_for("pad-paused", lambda im: sign_shown(im, sign))
    time.sleep(0.5)
    if session.screenshot("pad-still-paused").tobytes() != paused.tobytes():
        raise Failure("the picture changed during the pause")
    pad.press(START)
    session.wait_for("pad-playing-on", lambda im: not sign_shown(im, sign))

    # The first map's planet lies 750 px right of the start and 200 px above
    # it, out of a hook's reach. The stick aims straight up; the Kestrel,
    # facing right, thrusts on the left stick for about a second and coasts
    # on under the planet, while RB launches a hook every 0.3 s: one of them
    # goes up through the planet as the ship passes below.
    pad.axis(AIM_Y, -FULL)
    session.wait_for("pad-aim-up", lambda im: cursor_at(im, data, 400, 100))
    pad.axis(MOVE_Y, -FULL)
    for press in range(14):
        pad.press(RB, 0.15)
        time.sleep(0.15)
        if press == 2:
            pad.axis(MOVE_Y, 0)
    pad.axis(AIM_Y, 0)
    # The left stick to the left turns the ship.
    pad.push(0, -FULL, 0.2)
    session.screenshot("pad-hook-out")
    # Back leaves the level, the hook still holding; on the title screen
    # Back leaves the game.
    pad.press(BACK)
    session.wait_for("pad-title-again", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)))
    pad.press(BACK)


def check_recording(path):
    """The pad entered the game only as keys held and mouse events."""
    keys_held = set()
    motions, buttons = [], []
    for line in open(path):
        words = line.split()
        if words[:1] == ["k"]:
            keys_held.update(int(w) for w in words[1:])
        elif words[:2] == ["e", "motion"]:
            motions.append((int(words[2]), int(words[3])))
        elif words[:2] == ["e", "button"]:
            buttons.append(tuple(words[2:]))
    for key, name in ((SDLK_UP, "Up"), (SDLK_LEFT, "Left"), (SDLK_RIGHT, "Right")):
        if key not in keys_held:
            raise Failure("the recording never holds %s" % name)
    if (600, 300) not in motions:
        raise Failure("no pointer motion to (600, 300) in the recording: %s" % motions[:20])
    if not any(b[:2] == ("down", "1") for b in buttons):
        raise Failure("no left button press in the recording: %s" % buttons)
    return len(motions), len(buttons)


def preload(program, library):
    """LD_PRELOAD for program: the pad library, after AddressSanitizer's
    runtime when the program is built with it (that runtime must come first)."""
    linked = subprocess.run(["ldd", program], stdout=subprocess.PIPE, text=True).stdout
    runtimes = [line.split("=>")[1].split()[0] for line in linked.splitlines()
                if "libasan.so" in line and "=>" in line]
    return ":".join(runtimes[:1] + [library])


def main():
    record, replay, library, data = sys.argv[1:5]
    shots = sys.argv[5] if len(sys.argv) > 5 else tempfile.mkdtemp(prefix="tethership-pad-")
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tethership-pad-")
    pipe = os.path.join(work, "js0")
    os.mkfifo(pipe)
    recording = os.path.join(work, "pad.rec")
    server, display = start_x_server()
    session = Session(display, shots)
    env = dict(session.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
               SDL_JOYSTICK_DEVICE=pipe, SCRIPTED_PAD_PATH=pipe,
               LD_PRELOAD=preload(record, library))
    errors = os.path.join(work, "stderr")
    process = None
    try:
        with open(errors, "w") as err:
            process = subprocess.Popen([record, recording], cwd=data, env=env,
                                       stdout=subprocess.DEVNULL, stderr=err)
        pad = None
        deadline = time.time() + 20
        while pad is None:
            try:
                # Only once the game has the pipe open for reading.
                fd = os.open(pipe, os.O_WRONLY | os.O_NONBLOCK)
                os.close(fd)
                pad = Pad(pipe)
            except OSError:
                if time.time() > deadline or process.poll() is not None:
                    raise Failure("the game never opened the pad")
                time.sleep(0.1)
        play(session, pad, data)
        process.wait(timeout=20)
        if process.returncode != 0:
            raise Failure("the game exited with status %d" % process.returncode)
        said = open(errors).read()
        if "gamepad 'Scripted Xbox-style pad': 8 axes, 11 buttons" not in said:
            raise Failure("the game did not report the pad: %r" % said)
        motions, buttons = check_recording(recording)
        out = subprocess.run([replay, recording], cwd=data, stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ, SDL_VIDEODRIVER="dummy",
                                      SDL_AUDIODRIVER="dummy"))
        if out.returncode != 0:
            raise Failure("the replay of the pad's game failed (%d): %s"
                          % (out.returncode, out.stdout[-500:]))
        hooks = [line for line in out.stdout.splitlines() if line.startswith("hooks")]
        if not hooks or "holding" not in hooks[0]:
            raise Failure("no hook held anything when the level was left: %s" % hooks)
        print("gamepad: d-pad and A on the title screen, flight, aim, a hook holding (%s), "
              "Start pauses and plays on, Back twice: exit 0; the recording holds the pad as "
              "keys, %d pointer motions and %d button events and replays in step; "
              "screenshots in %s" % (hooks[0], motions, buttons, shots))
        # The pipe, the recording and the game's errors matter only when
        # something failed; the screenshots stay either way.
        shutil.rmtree(work, ignore_errors=True)
        return 0
    except Failure as failure:
        print("FAILED:", failure, "- screenshots in", shots)
        try:
            print(open(errors).read()[-2000:])
        except OSError:
            pass
        return 1
    finally:
        if process and process.poll() is None:
            process.kill()
        server.kill()


if __name__ == "__main__":
    sys.exit(main())
