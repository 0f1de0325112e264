"""Drawing parts shared by ships, enemies and effects: lit plates, glass,
glows, panel lines."""
import numpy as np

from .canvas import Canvas, gauss_blur, rgb, mix

GUNMETAL = rgb("#4a505c")
DARK = rgb("#23262e")
STEEL = rgb("#9aa3b0")
WHITE_HULL = rgb("#d9dee6")


class Frame:
    """A canvas with a unit: shapes are given in units of R around the
    centre, x forward (+x is the heading)."""

    def __init__(self, size, R, ss=4):
        self.c = Canvas(size, size, ss)
        self.size = size
        self.R = R
        self.cx = self.cy = size / 2.0

    def P(self, pts):
        return [(self.cx + x * self.R, self.cy + y * self.R) for x, y in pts]

    def mirror(self, pts):
        """Upper half outline (y <= 0) mirrored into a closed symmetric hull."""
        upper = list(pts)
        lower = [(x, -y) for x, y in reversed(upper)]
        return upper + lower

    def poly(self, pts):
        return self.c.poly(self.P(pts))

    def sym(self, pts):
        return self.poly(self.mirror(pts))

    def ell(self, x, y, rx, ry=None):
        return self.c.ellipse(self.cx + x * self.R, self.cy + y * self.R, rx * self.R,
                              (ry if ry is not None else rx) * self.R)

    def lines(self, pts, width, closed=False):
        return self.c.lines(self.P(pts), width, closed)

    # --- layers ---
    def plate(self, mask, colour, bevel=1.2, dome=0.25, spec=0.45, shininess=24, ambient=0.42,
              texture=None):
        self.c.over(mask, self.c.lit(mask, colour, bevel=bevel, dome=dome, spec=spec,
                                     shininess=shininess, ambient=ambient, texture=texture))

    def glass(self, mask, tint, bevel=1.0):
        """Dark canopy with a soft sky reflection from the top-left."""
        c = self.c
        base = c.lit(mask, tint * 0.55, bevel=bevel, dome=0.8, spec=0.9, shininess=40, ambient=0.5)
        c.over(mask, base)
        # a crescent highlight
        ys, xs = np.nonzero(mask > 0.5)
        if len(xs):
            x0, x1 = xs.min(), xs.max()
            y0, y1 = ys.min(), ys.max()
            mx = (x0 + x1) / 2 / c.ss - (x1 - x0) * 0.12 / c.ss
            my = (y0 + y1) / 2 / c.ss - (y1 - y0) * 0.18 / c.ss
            hi = c.ellipse(mx, my, (x1 - x0) * 0.28 / c.ss + 0.3, (y1 - y0) * 0.16 / c.ss + 0.3)
            c.add(hi * mask * 0.55, np.array([0.85, 0.95, 1.0]), alpha_gain=0)

    def glow(self, x, y, radius, colour, strength=1.0, core=0.35):
        """Additive light: a bright core and a soft halo (radius in units)."""
        c = self.c
        px, py = self.cx + x * self.R, self.cy + y * self.R
        d2 = ((c.x - px) ** 2 + (c.y - py) ** 2) / (radius * self.R) ** 2
        halo = np.exp(-d2 * 2.2) * strength
        hot = np.exp(-d2 / (core ** 2) * 2.2) * strength
        col = np.asarray(colour)
        c.add(halo, col)
        c.add(hot, mix(col, np.ones(3), 0.7))

    def groove(self, pts, width=0.6, amount=0.45, closed=False):
        """A panel line: dark groove with a faint lit lip below-right."""
        m = self.lines(pts, width, closed)
        self.c.darken(m, amount)

    def stripe(self, mask, colour):
        self.c.over(mask, self.c.lit(mask, colour, bevel=0.5, dome=0.0, spec=0.3))

    def image(self):
        return self.c.image()


def noise_texture(shape, seed, scale, amount=0.12):
    """Low-contrast grime for metal (multiplier around 1)."""
    rng = np.random.RandomState(seed)
    n = gauss_blur(rng.rand(*shape), scale)
    n = (n - n.mean()) / (n.std() + 1e-9)
    return 1 + amount * np.clip(n, -2.5, 2.5) / 2.5
