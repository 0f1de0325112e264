#!/usr/bin/python3
"""Measures what frame pacing saves: the CPU use of the game and of the X
server on the title screen and in a level, with pacing (as players run the
game) and without (--no-frame-pacing), one after the other in one run under
Xvfb, and the level's mean frame time as the game reports it.

usage: measure-pacing.py [--fly] [--scale N] [BUILD_DIR] [SECONDS]

BUILD_DIR defaults to build/sse2, SECONDS (each measuring window) to 5.
With --fly the ship thrusts through the level's window (the view scrolls
every frame); without it the ship stays put.
With --scale N it measures instead what the enlarged picture costs: the
paced game in an 800x600 window (--window) against the paced game at
--scale N, on an X screen large enough for both.
Prints figures; it judges nothing. Needs Xvfb and xdotool.
"""
import os
import re
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system CPU time of a process so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def cpu_share(pids, seconds):
    """Percent of one core each process used over the next seconds."""
    before = [cpu_seconds(p) for p in pids]
    start = time.time()
    time.sleep(seconds)
    wall = time.time() - start
    return [100.0 * (cpu_seconds(p) - b) / wall for p, b in zip(pids, before)]


def start_x_server(size="800x600"):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    return server, display


def run(game, data, env, server, extra, seconds, fly, point=False):
    process = subprocess.Popen([game] + extra, cwd=data, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    try:
        # The window carries the game's name once the title screen is up.
        deadline = time.time() + 20
        while subprocess.run(["xdotool", "search", "--name", "^Tethership$"], env=env,
                             stdout=subprocess.DEVNULL).returncode != 0:
            if time.time() > deadline:
                raise RuntimeError("no window named Tethership")
            time.sleep(0.2)
        time.sleep(1.0)
        if point:
            # Without a window manager the keys go to the window under the
            # pointer: a window at the corner of a large screen needs it there.
            subprocess.run(["xdotool", "mousemove", "10", "10"], env=env, check=True)
        title = cpu_share([process.pid, server.pid], seconds)
        # Space starts the first map with the first ship, which stays put
        # unless it flies (the up arrow thrusts it forwards).
        subprocess.run(["xdotool", "keydown", "space"], env=env, check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "keyup", "space"], env=env, check=True)
        if fly:
            subprocess.run(["xdotool", "keydown", "Up"], env=env, check=True)
        time.sleep(1.5)
        level = cpu_share([process.pid, server.pid], seconds)
        if fly:
            subprocess.run(["xdotool", "keyup", "Up"], env=env, check=True)
        # SIGTERM is a quit: in a level the game prints its frame statistics.
        process.send_signal(signal.SIGTERM)
        out, _ = process.communicate(timeout=20)
    finally:
        if process.poll() is None:
            process.kill()
    match = re.search(r"Average frame time: (\d+)ms;  Maximum frame time: (\d+)ms", out)
    if not match:
        raise RuntimeError("no frame statistics from the level: %r" % out)
    return title, level, int(match.group(1)), int(match.group(2))


def measure_scale(game, data, scale, seconds, fly):
    """The paced game at scale 1 (a window) and at scale N, side by side."""
    server, display = start_x_server("%dx%d" % (800 * scale, 600 * scale))
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    try:
        time.sleep(1.0)
        one = run(game, data, env, server, ["--window"], seconds, fly, True)
        big = run(game, data, env, server, ["--scale", str(scale)], seconds, fly, True)
    finally:
        server.kill()
    print("CPU use in %% of one core over %.0f s windows (Xvfb, %s, ship %s, load %.1f)"
          % (seconds, game, "flying" if fly else "at rest", os.getloadavg()[0]))
    print("%-24s %10s %10s %8s" % ("", "scale 1", "scale %d" % scale, "cost"))
    rows = [("title screen: game", 0, 0), ("title screen: X server", 0, 1),
            ("level: game", 1, 0), ("level: X server", 1, 1)]
    for name, phase, who in rows:
        a, b = one[phase][who], big[phase][who]
        print("%-24s %9.1f%% %9.1f%% %8s" % (name, a, b, "%.1fx" % (b / a) if a > 0 else "-"))
    for name, figures in (("scale 1", one), ("scale %d" % scale, big)):
        print("level frame time, %-9s mean %d ms, longest %d ms"
              % (name + ":", figures[2], figures[3]))
    return 0


def main():
    args = sys.argv[1:]
    fly = "--fly" in args
    args = [a for a in args if a != "--fly"]
    scale = None
    if "--scale" in args:
        at = args.index("--scale")
        scale = int(args[at + 1])
        del args[at:at + 2]
    build = args[0] if args else os.path.join(ROOT, "build", "sse2")
    seconds = float(args[1]) if len(args) > 1 else 5.0
    game = os.path.join(os.path.abspath(build), "tethership")
    data = os.path.join(ROOT, "gamedata")
    if scale:
        return measure_scale(game, data, scale, seconds, fly)
    server, display = start_x_server()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    try:
        time.sleep(1.0)
        paced = run(game, data, env, server, [], seconds, fly)
        unpaced = run(game, data, env, server, ["--no-frame-pacing"], seconds, fly)
    finally:
        server.kill()

    def ratio(a, b):
        return "%.1fx" % (b / a) if a > 0 else "inf (paced used no measurable CPU)"

    print("CPU use in %% of one core over %.0f s windows (Xvfb, %s, ship %s, load %.1f)"
          % (seconds, game, "flying" if fly else "at rest", os.getloadavg()[0]))
    print("%-24s %10s %10s %8s" % ("", "paced", "unpaced", "saving"))
    rows = [("title screen: game", 0, 0), ("title screen: X server", 0, 1),
            ("level: game", 1, 0), ("level: X server", 1, 1)]
    for name, phase, who in rows:
        p, u = paced[phase][who], unpaced[phase][who]
        print("%-24s %9.1f%% %9.1f%% %8s" % (name, p, u, ratio(p, u)))
    for name, figures in (("paced", paced), ("unpaced", unpaced)):
        mean = figures[2]
        rate = "%.0f-%.0f frames/s" % (1000.0 / (mean + 1), 1000.0 / mean) if mean else \
            "over 1000 frames/s"
        print("level frame time, %-8s mean %d ms (%s), longest %d ms"
              % (name + ":", mean, rate, figures[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
