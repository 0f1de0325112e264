#!/usr/bin/python3
"""Reads the JSON results of the benchmarks of both floating-point builds and
prints their medians side by side, then each target as a ratio with PASS or
MISS. Figures are medians over the repetitions of CPU time of the thread that
runs the game (the time the work itself took, which another process on the
machine does not lengthen); start-up is the wall-clock time of the whole
process, with its CPU time beside it.

usage: summarize.py SSE2.json X87.json
"""
import json
import re
import sys

CONFIGS = ("sse2", "x87")
DRAW_LIMIT = 2.0       # a map's opening frame against the background floor
STEP_LIMIT = 13.0      # step cost at 3000 objects against 300
X87_LIMIT = 2.0        # x87 level frame against SSE2
LEVEL_FRAME_MS = 4.0   # a whole level frame on the heaviest map
TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def base_name(run_name):
    return re.sub(r"/(iterations:\d+|repeats:\d+|manual_time)", "", run_name)


def load(path):
    """Median figures by benchmark name, in microseconds, and the context."""
    with open(path) as f:
        data = json.load(f)
    figures = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = TO_US[b["time_unit"]]
        figure = {"cpu": b["cpu_time"] * scale, "real": b["real_time"] * scale}
        if "child_cpu_ms" in b:
            figure["child_cpu"] = b["child_cpu_ms"] * 1e3
        if "ratio_3000_to_300" in b:
            figure["ratio"] = b["ratio_3000_to_300"]
        if "frame_to_floor" in b:
            # Timed by hand on the thread's CPU clock: the frame's time is the
            # reported one, its floor a counter.
            figure["cpu"] = figure["real"]
            figure["floor"] = b["floor_us"]
            figure["ratio"] = b["frame_to_floor"]
        figures[base_name(b["run_name"])] = figure
    return figures, data["context"]


def natural(name):
    """Sort key that puts 300 before 1000."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def ms(us):
    """A figure in microseconds, or in milliseconds from ten on."""
    return "%9.1f us" % us if us < 1e4 else "%9.1f ms" % (us / 1e3)


def row(label, values):
    print("  %-34s %s" % (label, "   ".join(values)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    results = {}
    for config, path in zip(CONFIGS, sys.argv[1:]):
        results[config], context = load(path)
        print("%s: %s, load average %s" % (
            config, context["date"], " ".join("%.2f" % l for l in context["load_avg"])))
    names = [n for n in results["sse2"] if all(n in results[c] for c in CONFIGS)]

    def cpu(config, name):
        return results[config][name]["cpu"]

    def section(title, prefix, labels=None, floors=False):
        print("\n%s%s" % (title, " " * max(1, 37 - len(title))) + "      sse2          x87")
        chosen = [n for n in names if n.startswith(prefix) and (labels is None or n in labels)]
        for name in sorted(chosen, key=natural):
            label = labels[name] if labels else name[len(prefix):]
            key = "floor" if floors else "cpu"
            row(label, [ms(results[c][name][key]) for c in CONFIGS])

    print("\nMedians of CPU time per iteration")
    section("Drawing", "BM_", {"BM_BackgroundFloor": "background floor",
                               "BM_BlackHoleLens": "one black-hole lens",
                               "BM_BusyFrame": "busy frame"})
    section("Opening frame draw, by map", "BM_MapOpeningFrame/")
    section("Its background floor, by map", "BM_MapOpeningFrame/", floors=True)
    section("One 1 ms step, by map", "BM_MapStep/")
    section("One 1 ms step, generated world", "stepBench/")
    section("Passes of a step, generated world", "stepPass/")
    section("Level frame (17 steps + draw), by map", "BM_LevelFrame/")
    print("\nStart-up to the first title flip (wall clock; CPU of the process)")
    for c in CONFIGS:
        s = results[c].get("BM_StartupToTitle")
        if s:
            row(c, [ms(s["real"]), ms(s["child_cpu"]) + " CPU"])

    verdicts = []

    def target(label, value, limit, unit=""):
        ok = value <= limit
        verdicts.append(ok)
        print("  %-58s %8.2f%s <= %g%s  %s" % (label, value, unit, limit, unit,
                                               "PASS" if ok else "MISS"))

    print("\nTargets")
    maps = sorted(n.split("/", 1)[1] for n in names if n.startswith("BM_MapOpeningFrame/"))
    # Each opening frame is timed in pairs with the floor at its own camera.
    for c in CONFIGS:
        for m in maps:
            figure = results[c]["BM_MapOpeningFrame/" + m]
            target("%s: opening frame of %s / background floor" % (c, m), figure["ratio"],
                   DRAW_LIMIT)
    # Measured in pairs close in time (stepScaling); the ratio of the two
    # separate medians above is shown beside it for comparison.
    for c in CONFIGS:
        apart = cpu(c, "stepBench/3000") / cpu(c, "stepBench/300")
        target("%s: step at 3000 objects / step at 300 (apart: %.2f)" % (c, apart),
               results[c]["stepScaling"]["ratio"], STEP_LIMIT)
    levels = [n for n in names if n.startswith("BM_LevelFrame/")]
    heaviest = max(levels, key=lambda n: sum(cpu(c, n) for c in CONFIGS))
    print("  (heaviest map, by its level frame in both builds: %s)" % heaviest.split("/", 1)[1])
    target("x87 level frame / SSE2 level frame on the heaviest map",
           cpu("x87", heaviest) / cpu("sse2", heaviest), X87_LIMIT)
    for c in CONFIGS:
        target("%s: level frame on the heaviest map" % c,
               cpu(c, heaviest) / 1e3, LEVEL_FRAME_MS, " ms")
    missed = verdicts.count(False)
    print("\n%d of %d targets met%s" % (len(verdicts) - missed, len(verdicts),
                                         "" if not missed else "; %d missed" % missed))


main()
