#!/usr/bin/env python3
"""Prints the tables of scripts/playtest.sh from the reports of its runs:
one table per policy, one row per map and ship."""
import os
import statistics
import sys


def read(path):
    report = {"losses": []}
    with open(path) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition(" ")
            if key == "loss":
                report["losses"].append(value)
            else:
                report[key] = value
    return report


def median(values, fmt):
    return fmt % statistics.median(values) if values else "-"


def main():
    folder, policies, maps, seeds = sys.argv[1], sys.argv[2].split(), sys.argv[3].split(), int(sys.argv[4])
    for policy in policies:
        print("\n%s (%d seeds, hull and time to win over the wins)" % (policy, seeds))
        print("| map | ship | wins | time to win s | hull left | first damage s: median, earliest | worst 1 s loss: cause"
              " | worst not seen coming | orphan chains | key changes a second: asked, made |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        for name in maps:
            for ship in range(3):
                runs = []
                for seed in range(1, seeds + 1):
                    path = os.path.join(folder, "%s.%s.%d.%d" % (policy, name, ship, seed))
                    if os.path.exists(path):
                        runs.append(read(path))
                wins = [r for r in runs if r.get("outcome") == "win"]
                crashes = sum(1 for r in runs if r.get("outcome") not in ("win", "loss", "timeout"))
                firsts = [float(r["first_damage"]) for r in runs
                          if float(r.get("first_damage", -1)) >= 0]
                worst, cause = 0.0, ""
                sudden, sudden_cause = 0.0, ""
                for r in runs:
                    w = r.get("worst", "0")
                    amount = float(w.split()[0])
                    if amount > worst:
                        worst, cause = amount, w.partition(": ")[2]
                    # Losses to a sun or black hole seen for a second or more left out.
                    w = r.get("worst_unwarned", "0")
                    amount = float(w.split()[0])
                    if amount > sudden:
                        sudden, sudden_cause = amount, w.partition(": ")[2]
                orphans = sum(1 for r in runs if float(r.get("orphan_chain", -1)) >= 0)
                # The human policy's hands: how often its judgement asked for
                # new keys or a click, and how often its hands could follow.
                counted = [r for r in runs if "key_changes" in r]
                seconds = sum(float(r["time"]) for r in counted)
                if counted and seconds > 0:
                    words = [r["key_changes"].split() for r in counted]
                    hands = "%.1f, %.1f" % (sum(int(w[1]) for w in words) / seconds,
                                            sum(int(w[3]) for w in words) / seconds)
                else:
                    hands = "-"
                print("| %s | %d | %d/%d%s | %s | %s | %s | %s | %s | %d | %s |" % (
                    name, ship, len(wins), len(runs), " (%d crashed)" % crashes if crashes else "",
                    median([float(r["time"]) for r in wins], "%.0f"),
                    median([float(r["hull"]) for r in wins], "%.0f"),
                    "%s, %.1f" % (median(firsts, "%.1f"), min(firsts)) if firsts else "-",
                    "%.0f: %s" % (worst, cause.split(";")[0]) if worst else "-",
                    "%.0f: %s" % (sudden, sudden_cause.split(";")[0]) if sudden else "-",
                    orphans, hands))


main()
