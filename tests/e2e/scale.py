#!/usr/bin/python3
"""The game at --scale 2 in a real window (Xvfb, 1600x1200): a 1600x1200
window showing the picture pixel for pixel (every 2x2 block one colour),
the title screen where it belongs at twice the size, the pointer mapped back
onto the picture (the cursor is drawn under the real pointer), and the
volume keys' sign shown for a moment and gone again.

usage: scale.py GAME_BINARY GAME_DATA_DIR [SCREENSHOT_DIR]
"""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window import Failure, Session, game_window  # noqa: E402


def start_big_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        # No key repeat: on a loaded machine a tap's key-up can come late, and a
        # repeated Escape from the level would reach the title screen and quit.
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten",
         "tcp", "-noreset", "-ardelay", "60000"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    for _ in range(50):
        if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return server, display
        time.sleep(0.1)
    server.kill()
    raise Failure("the X server did not start")


def blocks_uniform(image):
    px = image.load()
    return all(px[x, y] == px[x + 1, y] == px[x, y + 1] == px[x + 1, y + 1]
               for y in range(0, 1200, 2) for x in range(0, 1600, 2))


def big_box(image, x1, y1, x2, y2, colour):
    """A box of the 800x600 title screen, at twice its size."""
    return all(image.getpixel((2 * x, 2 * y)) == colour and
               image.getpixel((2 * x + 1, 2 * y + 1)) == colour
               for x, y in ((x1, y1), (x2, y2), ((x1 + x2) // 2, y1)))


def cursor_under(image, data, x, y):
    """The cursor image, doubled, centred on the picture's point (x, y)."""
    cursor = Image.open(os.path.join(data, "main", "cursor.png")).convert("RGBA")
    cx, cy = x - cursor.width // 2, y - cursor.height // 2
    opaque = [(i, j) for j in range(cursor.height) for i in range(cursor.width)
              if cursor.getpixel((i, j))[3] == 255]
    hits = sum(image.getpixel((2 * (cx + i), 2 * (cy + j))) == cursor.getpixel((i, j))[:3]
               for i, j in opaque)
    return hits > len(opaque) // 2


def sign_frame(image):
    """The volume sign's white frame, top edge, at twice its size."""
    return all(image.getpixel((2 * x, 2 * 16)) == (255, 255, 255) for x in range(300, 500, 10))


def main():
    game, data = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="tethership-scale-")
    os.makedirs(shots, exist_ok=True)
    server, display = start_big_x_server()
    session = Session(display, shots)
    # Xvfb starts the pointer in the middle of its screen.
    session.pointer = (800, 600)
    env = dict(session.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    process = None
    try:
        process = subprocess.Popen([game, "--scale", "2"], cwd=data, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        title = session.wait_for("scaled-title",
                                 lambda im: big_box(im, 125, 165, 275, 340, (0, 0, 255)))
        info = subprocess.run(["xwininfo", "-id", game_window(session)], env=session.env,
                              stdout=subprocess.PIPE, text=True).stdout
        if "Width: 1600" not in info or "Height: 1200" not in info:
            raise Failure("the window is not 1600x1200: %s" % info)
        if not blocks_uniform(title):
            raise Failure("the title screen is not scaled pixel for pixel")
        # Without a window manager the keys go to the window under the
        # pointer: (0, 0) is the window's corner; the pointer moves there.
        session.point(0, 0)
        session.tap("space")
        # The pointer at (1200, 400) of the window is (600, 200) of the picture.
        session.point(1200, 400)
        level = session.wait_for("scaled-pointer", lambda im: cursor_under(im, data, 600, 200))
        if not blocks_uniform(level):
            raise Failure("the level is not scaled pixel for pixel")
        # The sign stays 1.5 s: a loaded machine may take longer than that
        # for a screenshot, so - is pressed again until one catches it.
        for _ in range(6):
            session.tap("minus")
            if sign_frame(session.screenshot("volume-sign")):
                break
        else:
            raise Failure("no volume sign after six presses of -")
        session.wait_for("volume-sign-gone", lambda im: not sign_frame(im), 5)
        session.tap("Escape")
        session.wait_for("title-again", lambda im: big_box(im, 125, 165, 275, 340, (0, 0, 255)))
        session.tap("Escape")
        process.wait(timeout=10)
        if process.returncode != 0:
            raise Failure("the game exited with status %d" % process.returncode)
        print("scale 2: a 1600x1200 window, title and level pixel for pixel, the cursor under "
              "the pointer, the volume sign shown and gone: exit 0; screenshots in %s" % shots)
        return 0
    except Failure as failure:
        print("FAILED:", failure, "- screenshots in", shots)
        if process and process.poll() is not None:
            print("the game had exited with status %d: %r"
                  % (process.returncode, process.stdout.read()[-500:]))
        return 1
    finally:
        if process and process.poll() is None:
            process.kill()
        server.kill()


if __name__ == "__main__":
    sys.exit(main())
