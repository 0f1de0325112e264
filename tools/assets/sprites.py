"""Player ships, enemy hulls, turrets, hook, chain node and mine. Every
sprite faces +x; the light comes from the top-left."""
import numpy as np

from .canvas import rgb, mix
from .parts import Frame, GUNMETAL, DARK, STEEL, WHITE_HULL, noise_texture
from . import tuning

ENGINE_BLUE = rgb("#7fc8ff")
ENGINE_ORANGE = rgb("#ffa040")

SHIP_ACCENTS = [rgb("#2f6bff"), rgb("#18d8e6"), rgb("#ff3b2f")]
SHIP_NAMES = ["HALO", "MULE", "KESTREL"]


# ---------------------------------------------------------------- ships
def ship_halo(size, R, seed=1):
    """Ship 1: an omnidirectional saucer; it never turns, so it is round."""
    f = Frame(size, R)
    acc = SHIP_ACCENTS[0]
    tex = noise_texture((f.c.H, f.c.W), seed, 3 * f.c.ss * R / 18)
    for a in (45, 135, 225, 315):
        t = np.radians(a)
        f.plate(f.ell(0.78 * np.cos(t), 0.78 * np.sin(t), 0.3), GUNMETAL, bevel=0.8, dome=0.4)
    body = f.ell(0, 0, 0.9)
    f.plate(body, WHITE_HULL, bevel=1.6 * R / 18, dome=0.5, texture=tex)
    ring = np.clip(f.ell(0, 0, 0.74) - f.ell(0, 0, 0.6), 0, 1)
    cut = np.ones_like(ring)
    for a in (0, 90, 180, 270):
        t = np.radians(a)
        cut -= f.ell(0.67 * np.cos(t), 0.67 * np.sin(t), 0.13)
    f.stripe(ring * np.clip(cut, 0, 1), acc)
    f.groove([(0.9 * np.cos(t), 0.9 * np.sin(t)) for t in np.linspace(0, 2 * np.pi, 40)], 0.5 * R / 18, 0.35)
    f.plate(f.ell(0, 0, 0.44), GUNMETAL, bevel=0.8, dome=0.3)
    f.glass(f.ell(0, 0, 0.32), acc * 0.8 + 0.2)
    for a in (45, 135, 225, 315):
        t = np.radians(a)
        f.glow(0.95 * np.cos(t), 0.95 * np.sin(t), 0.16, ENGINE_BLUE, 0.55)
    f.glow(0.86, 0, 0.08, rgb("#ffffff"), 0.8)
    return f.image()


def ship_mule(size, R, seed=2):
    """Ship 2: a tug with twin nacelles and a tow hitch at the stern."""
    f = Frame(size, R)
    acc = SHIP_ACCENTS[1]
    tex = noise_texture((f.c.H, f.c.W), seed, 3 * f.c.ss * R / 18)
    f.plate(f.lines([(-0.72, 0), (-1.02, 0)], 0.22 * R), GUNMETAL, bevel=0.6)
    f.plate(f.ell(-1.0, 0, 0.11), STEEL, bevel=0.5, dome=0.5)
    for s in (-1, 1):
        nac = f.poly([(0.25, s * 0.42), (0.1, s * 0.86), (-0.82, s * 0.86), (-0.95, s * 0.72),
                      (-0.95, s * 0.46), (-0.8, s * 0.36)])
        f.plate(nac, GUNMETAL, bevel=1.0, dome=0.4, texture=tex)
        f.stripe(f.poly([(0.0, s * 0.58), (-0.1, s * 0.74), (-0.55, s * 0.74), (-0.45, s * 0.58)]), acc)
    hull = f.sym([(0.98, 0.0), (0.9, -0.28), (0.55, -0.5), (-0.2, -0.56), (-0.78, -0.46), (-0.86, -0.22),
                  (-0.86, 0.0)])
    f.plate(hull, WHITE_HULL, bevel=1.5 * R / 18, dome=0.5, texture=tex)
    f.groove([(-0.1, -0.45), (-0.1, 0.45)], 0.45 * R / 18, 0.35)
    f.groove([(-0.55, -0.38), (-0.55, 0.38)], 0.45 * R / 18, 0.3)
    f.stripe(f.poly([(0.2, -0.1), (-0.6, -0.1), (-0.6, 0.1), (0.2, 0.1)]), acc)
    f.glass(f.ell(0.5, 0, 0.28, 0.22), acc * 0.6 + 0.25)
    for s in (-1, 1):
        f.glow(-0.98, s * 0.6, 0.2, ENGINE_BLUE, 0.7)
    return f.image()


def ship_kestrel(size, R, seed=3):
    """Ship 3: a swept-wing fighter for the rotate-and-thrust scheme."""
    f = Frame(size, R)
    acc = SHIP_ACCENTS[2]
    tex = noise_texture((f.c.H, f.c.W), seed, 3 * f.c.ss * R / 18)
    wing = f.sym([(0.35, -0.18), (-0.5, -0.98), (-0.82, -0.98), (-0.66, -0.2), (-0.66, 0.0)])
    f.plate(wing, GUNMETAL, bevel=1.0, dome=0.2, texture=tex)
    for s in (-1, 1):
        f.stripe(f.poly([(-0.42, s * 0.8), (-0.5, s * 0.98), (-0.82, s * 0.98), (-0.78, s * 0.8)]), acc)
    body = f.sym([(1.05, 0.0), (0.7, -0.14), (0.1, -0.26), (-0.6, -0.3), (-0.9, -0.22), (-0.92, 0.0)])
    f.plate(body, WHITE_HULL, bevel=1.4 * R / 18, dome=0.6, texture=tex)
    f.stripe(f.sym([(0.78, -0.05), (0.62, -0.1), (0.6, 0.0)]), acc)
    f.groove([(-0.2, -0.26), (-0.2, 0.26)], 0.45 * R / 18, 0.3)
    for s in (-1, 1):
        f.plate(f.lines([(0.1, s * 0.46), (0.55, s * 0.46)], 0.11 * R), DARK, bevel=0.4)
    f.glass(f.ell(0.33, 0, 0.27, 0.12), rgb("#ffb0a0") * 0.5 + 0.2)
    f.glow(-0.95, 0, 0.24, ENGINE_ORANGE, 0.8)
    return f.image()


SHIPS = [ship_halo, ship_mule, ship_kestrel]


# -------------------------------------------------------------- enemies
CRIMSON = rgb("#a3202a")
MAROON = rgb("#6e1820")
VIOLET = rgb("#4a3cb0")
AMBER = rgb("#cf7418")
TEAL = rgb("#12706e")
HAZARD = rgb("#e2b81c")
BRONZE = rgb("#85552e")
RUST = rgb("#5a3a24")
OLIVE = rgb("#2f5e2a")
LIGHT_RED = rgb("#ff5040")
ARC_BLUE = rgb("#a0b8ff")
BFG_GREEN = rgb("#60ff60")


def e_scout(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss)
    wing = f.sym([(0.2, -0.2), (-0.55, -0.92), (-0.85, -0.9), (-0.55, -0.25), (-0.7, 0)])
    f.plate(wing, MAROON, bevel=0.8, texture=tex)
    body = f.sym([(1.0, 0), (0.45, -0.3), (-0.5, -0.34), (-0.85, -0.2), (-0.8, 0)])
    f.plate(body, CRIMSON, bevel=1.1, dome=0.4, texture=tex)
    f.plate(f.lines([(0.5, 0), (1.05, 0)], 0.13 * f.R), DARK, bevel=0.4)
    f.glow(-0.88, 0, 0.2, ENGINE_ORANGE, 0.6)
    for s in (-1, 1):
        f.glow(-0.68, s * 0.85, 0.09, LIGHT_RED, 0.7)


def e_twin(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss)
    wing = f.sym([(0.35, -0.3), (0.3, -0.95), (-0.35, -0.98), (-0.7, -0.55), (-0.75, 0)])
    f.plate(wing, MAROON, bevel=1.0, dome=0.2, texture=tex)
    body = f.sym([(0.95, 0), (0.75, -0.25), (0.2, -0.38), (-0.7, -0.36), (-0.92, -0.18), (-0.92, 0)])
    f.plate(body, CRIMSON, bevel=1.2, dome=0.5, texture=tex)
    f.groove([(0.15, -0.33), (0.15, 0.33)], 0.5, 0.35)
    f.groove([(0.3, -0.62), (-0.3, -0.62)], 0.5, 0.35)
    f.groove([(0.3, 0.62), (-0.3, 0.62)], 0.5, 0.35)
    f.glass(f.ell(0.55, 0, 0.2, 0.12), rgb("#ffd080") * 0.6)
    for s in (-1, 1):
        f.glow(-0.9, s * 0.22, 0.16, ENGINE_ORANGE, 0.55)
        f.glow(0.0, s * 0.95, 0.07, LIGHT_RED, 0.8)


def e_ram(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss, 0.18)
    body = f.sym([(0.45, -0.35), (0.2, -0.8), (-0.6, -0.8), (-0.92, -0.45), (-0.92, 0)])
    f.plate(body, BRONZE * 0.8, bevel=1.4, dome=0.4, texture=tex)
    f.plate(f.sym([(-0.05, -0.25), (-0.15, -0.55), (-0.6, -0.55), (-0.75, -0.3), (-0.75, 0)]), BRONZE * 0.6,
            bevel=0.8, dome=0.3, texture=tex)
    prow = f.sym([(1.0, 0), (0.35, -0.92), (0.12, -0.88), (0.62, 0.0)])
    f.plate(prow, STEEL * 0.85, bevel=1.2, dome=0.2, spec=0.8, texture=tex)
    for t in (0.25, 0.55):
        for sgn in (-1, 1):
            x, y = 1.0 - 0.65 * t, sgn * 0.92 * t
            f.plate(f.poly([(x - 0.06, y - sgn * 0.12), (x + 0.14, y + sgn * 0.06), (x - 0.12, y + sgn * 0.05)]),
                    STEEL, bevel=0.4, spec=0.9)
    for x in (-0.3, -0.62):
        f.groove([(x, -0.7), (x, 0.7)], 0.5, 0.4)
    for s in (-1, 1):
        f.glow(-0.92, s * 0.35, 0.18, ENGINE_ORANGE, 0.55)


def e_pinwheel(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss)
    for a in range(4):
        t = np.radians(90 * a)
        ct, st = np.cos(t), np.sin(t)
        # a pod on the rim with a barrel pointing along the spin
        px, py = 0.78 * ct, 0.78 * st
        f.plate(f.lines([(px, py), (px + 0.32 * st, py - 0.32 * ct)], 0.13 * f.R), DARK, bevel=0.4)
        f.plate(f.ell(px, py, 0.24), MAROON, bevel=0.8, dome=0.4)
    ring = np.clip(f.ell(0, 0, 0.82) - f.ell(0, 0, 0.52), 0, 1)
    f.plate(ring, CRIMSON, bevel=1.0, dome=0.3, texture=tex)
    for a in range(4):
        t = np.radians(90 * a + 45)
        f.plate(f.lines([(0.3 * np.cos(t), 0.3 * np.sin(t)), (0.62 * np.cos(t), 0.62 * np.sin(t))],
                        0.14 * f.R), GUNMETAL, bevel=0.4)
    f.plate(f.ell(0, 0, 0.36), GUNMETAL, bevel=0.8, dome=0.6)
    f.glow(0, 0, 0.24, LIGHT_RED, 0.9)


def e_lightning(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss)
    for s in (-1, 1):
        prong = f.poly([(-0.1, s * 0.45), (0.55, s * 0.7), (1.0, s * 0.32), (0.88, s * 0.22),
                        (0.5, s * 0.5), (0.05, s * 0.25)])
        f.plate(prong, STEEL * 0.75, bevel=0.8, spec=0.7)
        for x in (0.45, 0.65, 0.82):
            y = s * (0.62 if x < 0.7 else 0.42)
            f.plate(f.ell(x, y, 0.09), ARC_BLUE * 0.8, bevel=0.4, dome=0.5)
    body = f.ell(-0.25, 0, 0.7, 0.62)
    f.plate(body, VIOLET, bevel=1.3, dome=0.6, texture=tex)
    f.plate(f.sym([(-0.6, -0.5), (-0.95, -0.75), (-1.0, -0.35), (-0.8, 0)]), VIOLET * 0.7, bevel=0.8)
    f.groove([(-0.25 + 0.5 * np.cos(t), 0.45 * np.sin(t)) for t in np.linspace(0.7, 5.6, 30)], 0.5, 0.3)
    f.plate(f.ell(-0.2, 0, 0.3), DARK, bevel=0.6)
    f.glow(-0.2, 0, 0.4, ARC_BLUE, 1.0)
    f.glow(0.9, 0, 0.18, ARC_BLUE, 0.6)


def saw(f, x, y, r, teeth, colour):
    pts = []
    for i in range(teeth * 2):
        t = 2 * np.pi * i / (teeth * 2)
        rr = r if i % 2 == 0 else r * 0.78
        pts.append((x + rr * np.cos(t), y + rr * np.sin(t)))
    f.plate(f.poly(pts), colour, bevel=0.6, spec=0.8, shininess=30)
    f.plate(f.ell(x, y, r * 0.3), DARK, bevel=0.4, dome=0.5)


def e_shredder(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss)
    saw(f, 0.55, 0, 0.42, 9, STEEL)
    for s in (-1, 1):
        jaw = f.poly([(-0.3, s * 0.2), (0.35, s * 0.95), (0.85, s * 0.72), (0.5, s * 0.55), (0.15, s * 0.2)])
        f.plate(jaw, AMBER, bevel=1.0, dome=0.2, texture=tex)
    body = f.sym([(0.2, 0), (0.05, -0.38), (-0.6, -0.55), (-0.95, -0.3), (-0.95, 0)])
    f.plate(body, AMBER * 0.8, bevel=1.2, dome=0.5, texture=tex)
    f.plate(f.poly([(-0.5, -0.1), (-0.2, -0.1), (-0.2, 0.1), (-0.5, 0.1)]), DARK, bevel=0.4)
    f.glow(-0.92, 0, 0.2, ENGINE_ORANGE, 0.6)


def e_twin_shredder(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss, 0.16)
    for s in (-1, 1):
        saw(f, 0.62, s * 0.5, 0.34, 8, STEEL * 0.9)
    for s in (-1, 1):
        jaw = f.poly([(-0.2, s * 0.7), (0.25, s * 1.0), (0.95, s * 0.92), (0.6, s * 0.72), (0.3, s * 0.62)])
        f.plate(jaw, AMBER * 0.75, bevel=1.0, texture=tex)
    body = f.sym([(0.7, 0), (0.55, -0.2), (0.1, -0.62), (-0.6, -0.7), (-0.95, -0.4), (-0.95, 0)])
    f.plate(body, AMBER * 0.62, bevel=1.4, dome=0.5, texture=tex)
    f.groove([(-0.25, -0.6), (-0.25, 0.6)], 0.6, 0.4)
    f.groove([(-0.6, -0.55), (-0.6, 0.55)], 0.6, 0.4)
    f.plate(f.ell(0.2, 0, 0.17), DARK, bevel=0.5, dome=0.5)
    f.glow(0.2, 0, 0.12, rgb("#ffb040"), 0.7)
    for s in (-1, 1):
        f.glow(-0.94, s * 0.3, 0.18, ENGINE_ORANGE, 0.55)


def e_rail(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss, 0.15)
    f.plate(f.poly([(1.02, -0.07), (-0.1, -0.12), (-0.1, 0.12), (1.02, 0.07)]), DARK, bevel=0.5, spec=0.6)
    for x in (0.35, 0.6, 0.85):
        f.plate(f.poly([(x, -0.17), (x + 0.08, -0.17), (x + 0.08, 0.17), (x, 0.17)]), rgb("#3a60ff"),
                bevel=0.3)
    for s in (-1, 1):
        fin = f.poly([(0.0, s * 0.2), (-0.35, s * 0.98), (-0.62, s * 0.98), (-0.55, s * 0.3)])
        f.plate(fin, TEAL * 0.7, bevel=1.0, texture=tex)
    body = f.sym([(0.35, 0), (0.2, -0.28), (-0.45, -0.45), (-0.95, -0.32), (-0.98, 0)])
    f.plate(body, TEAL, bevel=1.3, dome=0.5, texture=tex)
    f.groove([(-0.2, -0.38), (-0.2, 0.38)], 0.5, 0.35)
    f.glass(f.ell(0.05, 0, 0.16, 0.1), rgb("#ff6080") * 0.6)
    f.glow(1.0, 0, 0.12, rgb("#ff3050"), 0.8)
    for s in (-1, 1):
        f.glow(-0.48, s * 0.92, 0.08, rgb("#ff3050"), 0.8)
    f.glow(-0.96, 0, 0.22, rgb("#60c0ff"), 0.55)


def e_chaos(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss, 0.12)
    hull = f.poly([(1.0, 0.12), (0.72, -0.55), (0.25, -0.6), (0.05, -0.98), (-0.5, -0.8), (-0.7, -0.38),
                   (-1.0, -0.3), (-0.92, 0.35), (-0.5, 0.62), (-0.28, 0.98), (0.25, 0.72), (0.78, 0.55)])
    # hazard stripes
    c = f.c
    u = (c.x - c.y) / (0.35 * f.R)
    stripes = (np.sin(u * np.pi) > 0).astype(float)
    col = mix(np.broadcast_to(HAZARD, (c.H, c.W, 3)), np.broadcast_to(DARK, (c.H, c.W, 3)),
              stripes[..., None])
    f.plate(hull, col, bevel=1.2, dome=0.4, texture=tex)
    f.plate(f.ell(0.05, 0.0, 0.34), GUNMETAL, bevel=0.7, dome=0.5)
    f.plate(f.lines([(0.2, 0.0), (1.0, 0.05)], 0.14 * f.R), DARK, bevel=0.4)
    f.plate(f.lines([(0.1, -0.3), (0.7, -0.38)], 0.1 * f.R), DARK, bevel=0.4)
    cols = [LIGHT_RED, ARC_BLUE, rgb("#ffb040"), rgb("#ff60ff")]
    for i, (x, y) in enumerate([(0.1, -0.12), (-0.08, 0.08), (0.16, 0.12), (-0.05, -0.15)]):
        f.glow(x, y, 0.09, cols[i], 0.8)
    f.glow(-0.9, 0.0, 0.2, ENGINE_ORANGE, 0.5)


def e_juggernaut(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2.5 * f.c.ss, 0.2)
    for y in (-0.6, -0.2, 0.2, 0.6):
        f.plate(f.poly([(0.62, y - 0.14), (1.02, y), (0.62, y + 0.14)]), STEEL * 0.8, bevel=0.6, spec=0.8)
    hexa = f.poly([(0.78, -0.45), (0.4, -0.92), (-0.55, -0.92), (-0.95, -0.45), (-0.95, 0.45),
                   (-0.55, 0.92), (0.4, 0.92), (0.78, 0.45)])
    f.plate(hexa, RUST, bevel=1.8, dome=0.4, texture=tex)
    inner = f.poly([(0.55, -0.3), (0.28, -0.62), (-0.4, -0.62), (-0.68, -0.3), (-0.68, 0.3),
                    (-0.4, 0.62), (0.28, 0.62), (0.55, 0.3)])
    f.plate(inner, BRONZE * 0.75, bevel=1.2, dome=0.5, texture=tex)
    for x, y in [(0.3, -0.45), (0.3, 0.45), (-0.45, -0.45), (-0.45, 0.45), (-0.05, 0)]:
        f.plate(f.ell(x, y, 0.07), STEEL, bevel=0.3, dome=0.8)
    f.groove([(0.62, -0.82), (0.62, 0.82)], 0.6, 0.35)
    for s in (-1, 1):
        f.glow(-0.95, s * 0.4, 0.15, ENGINE_ORANGE, 0.5)
    f.glow(0.2, 0, 0.1, rgb("#ff4020"), 0.8)


def e_interceptor(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 2 * f.c.ss)
    wing = f.sym([(-0.1, -0.15), (0.45, -0.95), (0.25, -1.0), (-0.75, -0.45), (-0.75, 0)])
    f.plate(wing, MAROON, bevel=0.8, texture=tex)
    body = f.sym([(1.05, 0), (0.4, -0.2), (-0.6, -0.26), (-0.95, -0.15), (-0.95, 0)])
    f.plate(body, CRIMSON * 1.1, bevel=1.0, dome=0.5, texture=tex)
    f.stripe(f.sym([(0.2, -0.55), (0.32, -0.78), (0.22, -0.82), (0.05, -0.5)]), rgb("#f0e0d0") * 0.8)
    f.glass(f.ell(0.3, 0, 0.2, 0.1), rgb("#ffd080") * 0.6)
    f.glow(-0.95, 0, 0.22, ENGINE_ORANGE, 0.7)
    for s in (-1, 1):
        f.glow(0.35, s * 0.95, 0.07, LIGHT_RED, 0.8)


def e_dreadnought(f, seed):
    tex = noise_texture((f.c.H, f.c.W), seed, 3 * f.c.ss, 0.2)
    for s in (-1, 1):
        arm = f.poly([(0.2, s * 0.35), (0.85, s * 0.72), (1.0, s * 0.5), (0.7, s * 0.3), (0.35, s * 0.15)])
        f.plate(arm, OLIVE * 0.7, bevel=1.2, texture=tex)
    hull = f.sym([(0.55, -0.25), (0.3, -0.78), (-0.3, -0.98), (-0.85, -0.72), (-1.0, -0.3), (-1.0, 0)])
    f.plate(hull, OLIVE * 0.8, bevel=2.0, dome=0.45, texture=tex)
    deck = f.sym([(0.1, -0.2), (-0.1, -0.55), (-0.6, -0.6), (-0.8, -0.3), (-0.8, 0)])
    f.plate(deck, OLIVE * 0.45, bevel=1.2, dome=0.5, texture=tex)
    for y in (-0.38, -0.13, 0.13, 0.38):
        f.groove([(-0.05, y), (-0.72, y)], 0.45, 0.35)
    for x, y in [(-0.3, -0.5), (-0.3, 0.5), (-0.65, -0.3), (-0.65, 0.3)]:
        f.plate(f.ell(x, y, 0.08), DARK, bevel=0.3, dome=0.6)
        f.glow(x, y, 0.06, BFG_GREEN, 0.6)
    f.plate(f.ell(-0.42, 0, 0.16), GUNMETAL, bevel=0.6, dome=0.8)
    f.glass(f.ell(-0.42, 0, 0.1), rgb("#40ff60") * 0.4)
    bowl = f.ell(0.45, 0, 0.36)
    f.plate(bowl, DARK, bevel=1.2, dome=-0.4)
    f.glow(0.5, 0, 0.42, BFG_GREEN, 1.2, core=0.45)
    for s in (-1, 1):
        f.glow(-0.98, s * 0.45, 0.16, BFG_GREEN * 0.8, 0.6)
        f.glow(0.9, s * 0.62, 0.06, BFG_GREEN, 0.9)


ENEMY_DESIGNS = {
    1: e_scout, 2: e_twin, 3: e_ram, 4: e_pinwheel, 5: e_lightning, 6: e_shredder,
    7: e_twin_shredder, 8: e_rail, 9: e_chaos, 10: e_juggernaut, 11: e_interceptor, 12: e_dreadnought,
}


def enemy(kind, size=None, R=None):
    r = tuning.ENEMIES[kind][0]
    size = size or tuning.enemy_size(kind)
    R = R or r
    f = Frame(size, R)
    ENEMY_DESIGNS[kind](f, 100 + kind)
    return f.image()


# ------------------------------------------------------------- turrets
def turret(slot, size):
    """A gun turret centred on its pivot, barrel along +x."""
    f = Frame(size, size / 2.0 - 1)
    if slot == 0:  # scout: single short gun
        f.plate(f.lines([(0.1, 0), (1.0, 0)], 0.3 * f.R), DARK, bevel=0.5, spec=0.6)
        f.plate(f.ell(0, 0, 0.55), GUNMETAL, bevel=0.8, dome=0.7)
        f.glow(0.0, 0, 0.25, LIGHT_RED, 0.6)
    elif slot in (1, 2):  # twin gunship: stubby wing guns
        f.plate(f.lines([(0.0, 0), (1.0, 0)], 0.34 * f.R), DARK, bevel=0.5, spec=0.6)
        f.plate(f.ell(-0.05, 0, 0.6), CRIMSON * 0.8, bevel=0.8, dome=0.7)
        f.plate(f.ell(-0.1, 0, 0.25), GUNMETAL, bevel=0.4, dome=0.5)
    else:  # ram: a sensor dome with a red eye
        f.plate(f.ell(0, 0, 0.85), STEEL * 0.7, bevel=1.0, dome=0.6)
        f.glass(f.ell(0.1, 0, 0.55), rgb("#401010"))
        f.glow(0.35, 0, 0.22, LIGHT_RED, 1.0)
    return f.image()


# -------------------------------------------------------- hook and node
def hook(size, R):
    """A three-pronged grapple claw pointing +x."""
    f = Frame(size, R)
    f.plate(f.lines([(-0.95, 0), (0.1, 0)], 0.34 * R), STEEL * 0.75, bevel=0.5, spec=0.8)
    for s in (-1, 1):
        f.plate(f.lines([(0.0, 0), (0.5, s * 0.72), (0.98, s * 0.42)], 0.3 * R), STEEL, bevel=0.5, spec=0.9)
    f.plate(f.lines([(0.0, 0), (1.0, 0)], 0.3 * R), STEEL, bevel=0.5, spec=0.9)
    f.plate(f.ell(-0.15, 0, 0.4), GUNMETAL, bevel=0.6, dome=0.6)
    f.glow(-0.15, 0, 0.3, rgb("#80e0ff"), 0.6)
    return f.image()


def node(size, R):
    """The free chain end: a heavy studded weight that hurts what it hits. It
    is ringed in hazard amber (the radar's colour for chain nodes) so that a
    dropped chain's loose end reads as a danger swinging about, not as
    debris."""
    f = Frame(size, R)
    for i in range(6):
        t = 2 * np.pi * i / 6
        c, s = np.cos(t), np.sin(t)
        stud = f.poly([(0.7 * c - 0.2 * s, 0.7 * s + 0.2 * c), (1.0 * c, 1.0 * s),
                       (0.7 * c + 0.2 * s, 0.7 * s - 0.2 * c)])
        f.plate(stud, STEEL * 0.85, bevel=0.6, spec=0.8)
    f.plate(f.ell(0, 0, 0.78), rgb("#3a3632"), bevel=2.0 * R / 10, dome=1.0, spec=0.6, shininess=18)
    f.stripe(f.lines([(0.55 * np.cos(t), 0.55 * np.sin(t)) for t in np.linspace(0, 2 * np.pi, 30)],
                     0.3, closed=True), rgb("#ffc030"))
    for i in range(4):
        t = 2 * np.pi * i / 4 + np.pi / 4
        f.groove([(0.42 * np.cos(t), 0.42 * np.sin(t)), (0.68 * np.cos(t), 0.68 * np.sin(t))], 0.45, 0.8)
    f.plate(f.ell(0, 0, 0.26), rgb("#5a5348"), bevel=0.6, dome=0.6)
    f.glow(0, 0, 0.2, rgb("#ff7020"), 0.7)
    return f.image()


def mine(size, R):
    """A spiked homing mine with a blinking red eye."""
    f = Frame(size, R)
    for i in range(8):
        t = 2 * np.pi * i / 8 + np.pi / 8
        c, s = np.cos(t), np.sin(t)
        spike = f.poly([(0.62 * c - 0.14 * s, 0.62 * s + 0.14 * c), (1.0 * c, 1.0 * s),
                        (0.62 * c + 0.14 * s, 0.62 * s - 0.14 * c)])
        f.plate(spike, STEEL * 0.8, bevel=0.8, spec=0.8)
    f.plate(f.ell(0, 0, 0.7), rgb("#3e3f44"), bevel=2.0, dome=1.0, spec=0.5)
    f.groove([(0.5 * np.cos(t), 0.5 * np.sin(t)) for t in np.linspace(0, 2 * np.pi, 30)], 0.8, 0.35)
    f.plate(f.ell(0, 0, 0.26), DARK, bevel=0.6, dome=0.4)
    f.glow(0, 0, 0.3, rgb("#ff2a1a"), 1.2, core=0.5)
    return f.image()


def write_all(save):
    r = tuning.SHIP["radius"]
    size = 2 * r + 4
    for i, fn in enumerate(SHIPS):
        save(fn(size, r), "sprites/ship%d.png" % (i + 1))
    for k in range(1, 13):
        save(enemy(k), "sprites/enemy%d.png" % k)
    for slot, (kind, tx, ty, tsize) in enumerate(tuning.turret_slots()):
        save(turret(slot, tsize), "sprites/turret%d.png" % (slot + 1))
    hr = tuning.HOOK["radius"]
    save(hook(2 * hr + 4, hr + 1), "sprites/hook.png")
    nr = tuning.NODE["radius"]
    save(node(2 * nr + 2, nr), "sprites/node.png")
    mr = tuning.MINE["radius"]
    save(mine(2 * mr + 4, mr), "effects/mine.png")
