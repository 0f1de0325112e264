#!/usr/bin/python3
"""The real game in a real window: an X server (Xvfb, 800x600x24), real
keyboard and mouse input from xdotool, and screenshots checked pixel by pixel.

Title screen (a window named Tethership, with an icon) -> ship 3, the second
map and back to the first -> fly and use both hooks -> P pauses (the PAUSED
sign, a still picture) and P plays on -> P again, Escape from the pause ->
title screen -> Escape. The game must exit with status 0. Then the game with
--window: an ordinary, managed 800x600 window.

usage: real_window.py GAME_BINARY GAME_DATA_DIR [SCREENSHOT_DIR]
"""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

WHITE = (255, 255, 255)


class Failure(Exception):
    pass


def start_x_server():
    """Starts Xvfb on a free display; returns (process, display)."""
    for attempt in range(2):
        read_end, write_end = os.pipe()
        # No key repeat: on a loaded machine a tap's key-up can come late, and
        # a repeated Escape from a level would reach the title screen and quit.
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24",
             "-nolisten", "tcp", "-noreset", "-ardelay", "60000"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        display = ":" + number
        # The first connection right after start can fail: wait until it answers.
        for _ in range(50):
            if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return server, display
            time.sleep(0.1)
        server.kill()
    raise Failure("the X server did not start")


class Session:
    def __init__(self, display, shots):
        self.env = dict(os.environ, DISPLAY=display)
        self.shots = shots
        self.count = 0
        # Where the pointer is; Xvfb starts it in the middle of the screen.
        self.pointer = (400, 300)

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)

    def tap(self, key):
        # Held for 200 ms: the game reads the key state when it handles the
        # key-down event, a frame later, and a loaded machine makes frames long.
        self.xdotool("keydown", key)
        time.sleep(0.2)
        self.xdotool("keyup", key)
        time.sleep(0.2)

    def point(self, x, y):
        """Moves the pointer to (x, y) by relative motion, as a mouse does.
        Under sdl12-compat a full-screen game with a hidden cursor gets
        SDL 2's relative mouse mode, which reads the motion of the pointing
        device (XInput2 raw events), and XTEST's absolute moves (xdotool
        mousemove X Y) bring none under Xvfb: the game's pointer would stay
        put. Relative moves reach the game with either library."""
        where = self.mouse_location()
        if where != self.pointer:
            raise Failure("the pointer is at %s, not at %s" % (where, self.pointer))
        self.xdotool("mousemove_relative", "--", x - where[0], y - where[1])
        self.pointer = (x, y)
        where = self.mouse_location()
        if where != self.pointer:
            raise Failure("the pointer went to %s, not to %s" % (where, self.pointer))

    def mouse_location(self):
        out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                             stdout=subprocess.PIPE, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def hold(self, key, seconds):
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)

    def screenshot(self, name):
        self.count += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.count, name))
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", path],
                       env=self.env, check=True, stderr=subprocess.DEVNULL)
        return Image.open(path).convert("RGB")

    def wait_for(self, name, condition, seconds=10):
        """Takes screenshots until condition(image) holds."""
        deadline = time.time() + seconds
        while True:
            image = self.screenshot(name)
            if condition(image):
                return image
            if time.time() > deadline:
                raise Failure("timed out waiting for: " + name)
            time.sleep(0.2)


def box_is(image, x1, y1, x2, y2, colour):
    return all(image.getpixel(p) == colour for p in ((x1, y1), (x2, y2), ((x1 + x2) // 2, y1)))


def name_span(image):
    """Leftmost and rightmost white pixel of the map name (y 500..507)."""
    xs = [x for y in range(500, 508) for x in range(200, 600) if image.getpixel((x, y)) == WHITE]
    return (min(xs), max(xs)) if xs else None


def digits_shown(image, data, x, y, value):
    """Whether the opaque pixels of the digit images of value are on screen at (x, y)."""
    for ch in str(value):
        digit = Image.open(os.path.join(data, "main", ch + ".png")).convert("RGBA")
        for dy in range(digit.height):
            for dx in range(digit.width):
                r, g, b, a = digit.getpixel((dx, dy))
                if a == 255 and image.getpixel((x + dx, y + dy)) != (r, g, b):
                    return False
        x += digit.width
    return True


def sign_pixels(data):
    """Every seventh fully opaque pixel of the PAUSED sign, with its colour."""
    sign = Image.open(os.path.join(data, "main", "paused.png")).convert("RGBA")
    opaque = [(x, y, sign.getpixel((x, y))[:3]) for y in range(sign.height)
              for x in range(sign.width) if sign.getpixel((x, y))[3] == 255]
    return opaque[::7]


def sign_shown(image, pixels):
    return all(image.getpixel((x, y)) == colour for x, y, colour in pixels)


def game_window(session):
    """The id of the window named Tethership (the game names its window)."""
    found = subprocess.run(["xdotool", "search", "--name", "^Tethership$"], env=session.env,
                           stdout=subprocess.PIPE, text=True)
    ids = found.stdout.split()
    if not ids:
        raise Failure("no window is named Tethership")
    return ids[-1]


def check_icon(session, window):
    """SDL 1.2 gives the icon as an X pixmap in WM_HINTS, sdl12-compat (SDL 2)
    as _NET_WM_ICON: either will do."""
    props = subprocess.run(["xprop", "-id", window, "WM_HINTS", "_NET_WM_ICON"],
                           env=session.env, stdout=subprocess.PIPE, text=True).stdout
    if "bitmap id # to use for icon" not in props and "_NET_WM_ICON(CARDINAL) =" not in props:
        raise Failure("the window has no icon: %r" % props[:300])


def read_maps(data):
    tokens = open(os.path.join(data, "maps", "maplist")).read().split()
    return [tokens[1 + 3 * i] for i in range(int(tokens[0]))]


def shot_map(session, name, map_name):
    """Waits for map_name, centred, on the map row."""
    left = 400 - 4 * len(map_name)
    shot = session.wait_for(name, lambda im: (name_span(im) or (0, 0))[0] in (left, left + 1))
    span = name_span(shot)
    if not span or span[1] > left + 8 * len(map_name):
        raise Failure("map name %r not centred: %s" % (map_name, span))


def play(game, data, session, enemies):
    title = session.wait_for("title", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)))
    check_icon(session, game_window(session))
    # Two presses of Right: the third ship, with its red box.
    session.tap("Right")
    session.tap("Right")
    session.wait_for("ship-3", lambda im: box_is(im, 525, 165, 675, 340, (255, 0, 0)))
    # Down to the map row, Right to the second map.
    session.tap("Down")
    session.wait_for("map-row", lambda im: box_is(im, 320, 375, 450, 435, (255, 255, 0)))
    maps = read_maps(data)
    session.tap("Right")
    shot_map(session, "second-map", maps[1])
    # Left again, back to the first map, the gentlest: this session's timing
    # depends on the machine's load, and the level must not end while it runs.
    session.tap("Left")
    shot_map(session, "first-map", maps[0])

    session.tap("space")
    # The level: the hull (1000 at the start; enemies near the start may have
    # hit the ship before a loaded machine takes the screenshot) and the map's
    # enemies on the HUD.
    session.wait_for("level", lambda im: digits_shown(im, data, 445, 545, enemies[maps[0]])
                     and any(digits_shown(im, data, 445, 420, hull)
                             for hull in range(1000, 899, -1)))

    # Fly: thrust ahead, turn, strafe; aim with the mouse and use both hooks.
    session.hold("Up", 0.6)
    session.hold("Left", 0.3)
    session.hold("e", 0.3)
    session.point(600, 200)
    time.sleep(0.2)
    session.xdotool("click", 1)
    time.sleep(0.15)
    session.point(200, 450)
    time.sleep(0.1)
    session.xdotool("click", 1)
    time.sleep(0.4)
    flying = session.screenshot("hooks-out")
    session.xdotool("click", 3)
    time.sleep(0.3)
    session.screenshot("released")
    # The cursor image follows the pointer.
    cursor = Image.open(os.path.join(data, "main", "cursor.png")).convert("RGBA")
    cx, cy = 200 - cursor.width // 2, 450 - cursor.height // 2
    opaque = [(x, y) for y in range(cursor.height) for x in range(cursor.width)
              if cursor.getpixel((x, y))[3] == 255]
    if opaque and not any(flying.getpixel((cx + x, cy + y)) == cursor.getpixel((x, y))[:3]
                          for x, y in opaque):
        raise Failure("the cursor is not drawn at the pointer")

    # P pauses: the sign over a picture that stands still; P plays on.
    sign = sign_pixels(data)
    session.tap("p")
    paused = session.wait_for("paused", lambda im: sign_shown(im, sign))
    time.sleep(0.5)
    if session.screenshot("still-paused").tobytes() != paused.tobytes():
        raise Failure("the picture changed during the pause")
    session.tap("p")
    session.wait_for("playing-on", lambda im: not sign_shown(im, sign))
    session.tap("p")
    session.wait_for("paused-again", lambda im: sign_shown(im, sign))

    # Escape, from the pause: back to the title screen with the first ship
    # chosen again.
    session.tap("Escape")
    session.wait_for("title-again", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)))
    # Escape on the title screen ends the game.
    session.tap("Escape")


def check_windowed(game, data, session, env):
    """--window: an ordinary 800x600 window that a window manager manages."""
    process = subprocess.Popen([game, "--window"], cwd=data, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        session.wait_for("windowed-title",
                         lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)))
        info = subprocess.run(["xwininfo", "-id", game_window(session)], env=session.env,
                              stdout=subprocess.PIPE, text=True).stdout
        if "Width: 800" not in info or "Height: 600" not in info:
            raise Failure("the --window window is not 800x600: %s" % info)
        if "Override Redirect State: no" not in info:
            raise Failure("the --window window bypasses the window manager: %s" % info)
        session.tap("Escape")
        process.wait(timeout=10)
        if process.returncode != 0:
            raise Failure("the windowed game exited with status %d" % process.returncode)
    finally:
        if process.poll() is None:
            process.kill()


def enemy_counts(data):
    counts = {}
    for name in read_maps(data):
        words = open(os.path.join(data, "maps", name)).read().split()
        counts[name] = sum(1 for w in words if w.startswith("enemy") and w[5:].isdigit())
    return counts


def main():
    game, data = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="tethership-e2e-")
    os.makedirs(shots, exist_ok=True)
    server, display = start_x_server()
    session = Session(display, shots)
    env = dict(session.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    process = None
    try:
        process = subprocess.Popen([game], cwd=data, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        play(game, data, session, enemy_counts(data))
        out, _ = process.communicate(timeout=10)
        if process.returncode != 0:
            raise Failure("the game exited with status %d: %r" % (process.returncode, out))
        check_windowed(game, data, session, env)
        print("real window: title and icon, ship 3, maps %r and %r, flight, hooks, pause, "
              "Escape twice: exit 0; --window: a managed 800x600 window; screenshots in %s"
              % (*read_maps(data)[1::-1], shots))
        return 0
    except Failure as failure:
        print("FAILED:", failure, "- screenshots in", shots)
        return 1
    finally:
        # The server goes too when the game could not even be started.
        if process and process.poll() is None:
            process.kill()
        server.kill()


if __name__ == "__main__":
    sys.exit(main())
