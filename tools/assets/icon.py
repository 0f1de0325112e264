"""The application icon: the Kestrel towing a caught gunship on its chain,
over a round patch of space. Written to dist/icons/tethership-<size>.png for
the desktop entry (not part of the game data)."""
import os

import numpy as np
from PIL import Image, ImageDraw

from . import sprites

SIZES = (48, 128, 256)
BIG = 1024
DIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist", "icons")


def _space():
    y, x = np.mgrid[0:BIG, 0:BIG] / (BIG - 1.0)
    r = np.hypot(x - 0.5, y - 0.5)
    inside = np.clip((0.48 - r) * BIG / 6.0, 0, 1)
    glow = np.exp(-((x - 0.32) ** 2 + (y - 0.3) ** 2) / 0.05)
    rgb = np.stack([0.03 + 0.22 * glow, 0.04 + 0.10 * glow, 0.12 + 0.30 * glow], axis=-1)
    rng = np.random.RandomState(11)
    for _ in range(70):
        sx, sy = rng.randint(0, BIG, 2)
        size = rng.choice([3, 4, 6])
        rgb[max(sy - size, 0):sy + size, max(sx - size, 0):sx + size] = 0.9
    rim = np.clip(1 - np.abs(r - 0.47) * BIG / 10.0, 0, 1)
    rgb = rgb * (1 - rim[..., None]) + np.array([0.35, 0.75, 0.95]) * rim[..., None]
    rgba = np.dstack([rgb, inside])
    return Image.fromarray((np.clip(rgba, 0, 1) * 255).astype(np.uint8), "RGBA")


def _paste(base, sprite, centre, angle):
    s = sprite.rotate(angle, resample=Image.BICUBIC, expand=True)
    base.alpha_composite(s, (int(centre[0] - s.width / 2), int(centre[1] - s.height / 2)))


def icon():
    img = _space()
    ship_at, foe_at = (610, 420), (330, 700)
    d = ImageDraw.Draw(img)
    links = 7
    for i in range(links):
        t0, t1 = (i + 0.15) / links, (i + 0.85) / links
        x0 = ship_at[0] + (foe_at[0] - ship_at[0]) * t0
        y0 = ship_at[1] + (foe_at[1] - ship_at[1]) * t0
        x1 = ship_at[0] + (foe_at[0] - ship_at[0]) * t1
        y1 = ship_at[1] + (foe_at[1] - ship_at[1]) * t1
        d.line((x0, y0, x1, y1), fill=(190, 200, 215, 255), width=26)
        d.line((x0, y0, x1, y1), fill=(60, 66, 80, 255), width=10)
    # Drawn at the icon's own scale, so they stay sharp.
    _paste(img, sprites.enemy(2, 300, 130), foe_at, 45)
    _paste(img, sprites.ship_kestrel(470, 215), ship_at, 45)
    return img


def write_all():
    os.makedirs(DIST, exist_ok=True)
    big = icon()
    for size in SIZES:
        big.resize((size, size), Image.LANCZOS).save(
            os.path.join(DIST, "tethership-%d.png" % size), optimize=True)
