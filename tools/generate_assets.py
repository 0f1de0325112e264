#!/usr/bin/python3
"""Writes every media file of the game data folder, and the tuning file
"data", from fixed seeds: the same run gives the same files.

Run with Debian's own interpreter from anywhere:

    /usr/bin/python3 tools/generate_assets.py [images] [sounds] [music] [data] [icons]

With no argument everything is written (the application icons go to
dist/icons/, the rest to gamedata/). Needs python3-pil, python3-numpy and
oggenc (vorbis-tools). See docs/content.md.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assets import output  # noqa: E402


def main(argv):
    every = ("data", "images", "sounds", "music", "icons")
    parts = argv[1:] or list(every)
    unknown = [p for p in parts if p not in every]
    if unknown:
        print("unknown part: %s" % " ".join(unknown))
        return 2
    started = time.time()
    for part in parts:
        t = time.time()
        getattr(output, "write_" + part)()
        print("%-7s %5.1f s" % (part, time.time() - t))
    print("total   %5.1f s" % (time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
