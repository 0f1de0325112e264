#!/usr/bin/python3
"""Screenshots of the real game in a window under Xvfb, for the README.

usage: take_screenshots.py BUILD_DIR OUT.png RECORDING FRAME
       take_screenshots.py BUILD_DIR OUT.png --title
       take_screenshots.py BUILD_DIR OUT_DIR --scenes

A recording of the replay suite (tests/replays/) is replayed in a real window
and frozen when level frame FRAME begins; the frozen picture is saved. With
--title, the game itself is started and its title screen saved. With
--scenes, the frames that tests/render/readable_scenes_test.cpp draws and
judges (a sun near the ship, bodies under the HUD, four enemies hit while
touching, the pause sign) are saved into OUT_DIR as PNG files, headless;
the tests' verdict is printed, and the pictures are kept even when a test
fails (drawn with older art, they show what the tests catch).
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from real_window import Session, box_is, start_x_server  # noqa: E402


def frozen_picture(session, seconds=60):
    """Screenshots until two in a row are the same picture."""
    deadline = time.time() + seconds
    previous = None
    while time.time() < deadline:
        image = session.screenshot("frame")
        if previous is not None and image.tobytes() == previous.tobytes():
            return image
        previous = image
        time.sleep(0.3)
    raise RuntimeError("the picture never froze")


def scenes(build, out):
    from PIL import Image
    os.makedirs(out, exist_ok=True)
    shots = tempfile.mkdtemp(prefix="tethership-scenes-")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               TETHERSHIP_SCENE_SHOTS=shots)
    run = subprocess.run([os.path.join(build, "tests", "tethership_tests"),
                          "--gtest_filter=ReadableSceneTest.*"], env=env)
    for name in sorted(os.listdir(shots)):
        stem = os.path.splitext(name)[0]
        Image.open(os.path.join(shots, name)).convert("RGB").save(os.path.join(out, stem + ".png"),
                                                                  optimize=True)
        print("saved", os.path.join(out, stem + ".png"))
    print("scene tests %s" % ("passed" if run.returncode == 0 else "FAILED"))


def main():
    build, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    if sys.argv[3] == "--scenes":
        scenes(build, out)
        return
    server, display = start_x_server()
    shots = tempfile.mkdtemp(prefix="tethership-shots-")
    session = Session(display, shots)
    env = dict(session.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    data = tempfile.mkdtemp(prefix="tethership-data-")
    subprocess.run([os.path.join(ROOT, "scripts", "replay-data.sh"), data], check=True)
    try:
        if sys.argv[3] == "--title":
            process = subprocess.Popen([os.path.join(build, "tethership")], cwd=data, env=env)
            image = session.wait_for("title", lambda im: box_is(im, 125, 165, 275, 340, (0, 0, 255)))
        else:
            recording, frame = os.path.abspath(sys.argv[3]), sys.argv[4]
            process = subprocess.Popen(
                [os.path.join(build, "tools", "tethership-replay"), "--window", "--hold", frame,
                 "30", recording], cwd=data, env=env, stdout=subprocess.DEVNULL)
            image = frozen_picture(session)
        image.save(out)
        process.kill()
    finally:
        server.kill()


if __name__ == "__main__":
    main()
