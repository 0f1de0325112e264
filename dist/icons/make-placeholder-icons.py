#!/usr/bin/python3
"""Draws the placeholder application icons dist/icons/tethership-<size>.png.

A ship on a chain hooked into a planet, over a round patch of space. Drawn at
four times the size and scaled down for smooth edges. The install picks up
these files unless the game data folder brings icons of its own
(gamedata/icon/tethership-<size>.png), which take their place size by size.

Run with Debian's own interpreter (it has Pillow):
    /usr/bin/python3 dist/icons/make-placeholder-icons.py
"""
import math
import os

from PIL import Image, ImageDraw

SIZES = (48, 128, 256)
SCALE = 4
HERE = os.path.dirname(os.path.abspath(__file__))


def draw(size):
    s = size * SCALE
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def p(x, y):
        return (x * s, y * s)

    # Space: a dark disc with a lighter rim and a few stars.
    d.ellipse((*p(0.03, 0.03), *p(0.97, 0.97)), fill=(10, 14, 40, 255),
              outline=(90, 110, 190, 255), width=max(1, s // 40))
    for x, y, r in ((0.25, 0.70, 0.010), (0.70, 0.22, 0.012), (0.45, 0.18, 0.008),
                    (0.18, 0.45, 0.008), (0.80, 0.50, 0.009)):
        d.ellipse((*p(x - r, y - r), *p(x + r, y + r)), fill=(230, 235, 255, 255))

    # The planet, lit from the top-left.
    cx, cy, r = 0.66, 0.67, 0.20
    d.ellipse((*p(cx - r, cy - r), *p(cx + r, cy + r)), fill=(150, 70, 30, 255))
    d.ellipse((*p(cx - r * 0.85, cy - r * 0.9), *p(cx + r * 0.55, cy + r * 0.5)),
              fill=(215, 120, 50, 255))
    d.ellipse((*p(cx - r * 0.6, cy - r * 0.7), *p(cx - r * 0.1, cy - r * 0.25)),
              fill=(245, 185, 110, 255))

    # The chain from the ship to the hook on the planet's rim.
    sx, sy = 0.30, 0.33
    hx, hy = cx - r * 0.72, cy - r * 0.72
    links = 7
    for i in range(1, links):
        t = i / links
        x, y = sx + (hx - sx) * t, sy + (hy - sy) * t
        lr = 0.022
        d.ellipse((*p(x - lr, y - lr), *p(x + lr, y + lr)), outline=(200, 205, 215, 255),
                  width=max(1, s // 70))
    hr = 0.035
    d.ellipse((*p(hx - hr, hy - hr), *p(hx + hr, hy + hr)), fill=(230, 230, 240, 255))

    # The ship: an arrow head pointing away from the planet.
    heading = math.atan2(sy - hy, sx - hx)

    def rot(dx, dy):
        c, n = math.cos(heading), math.sin(heading)
        return p(sx + dx * c - dy * n, sy + dx * n + dy * c)

    hull = [rot(0.13, 0), rot(-0.09, 0.09), rot(-0.04, 0), rot(-0.09, -0.09)]
    d.polygon(hull, fill=(80, 200, 255, 255), outline=(220, 245, 255, 255))
    return img.resize((size, size), Image.LANCZOS)


def main():
    for size in SIZES:
        draw(size).save(os.path.join(HERE, "tethership-%d.png" % size))


if __name__ == "__main__":
    main()
