"""Thrust flames, explosions, BFG ball and bursts, the shredder blade, the
shield bubble and the chain link."""
import numpy as np
from PIL import Image

from .canvas import Canvas, gauss_blur, rgb, mix, smoothstep, to_image, tone, downsample
from .parts import DARK


def fbm2(shape, seed, octaves=5, base=4, wrap=True):
    """Fractal noise in [0, 1] (sum of blurred random fields)."""
    rng = np.random.RandomState(seed)
    h, w = shape
    out = np.zeros(shape)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        n = rng.rand(h, w)
        sigma = max(h, w) / (base * 2 ** o) / 2.5
        n = gauss_blur(n, sigma, wrap=wrap)
        n = (n - n.mean()) / (n.std() + 1e-9)
        out += amp * n
        total += amp
        amp *= 0.55
    out /= total
    return np.clip(out * 0.25 + 0.5, 0, 1)


# ---------------------------------------------------------------- flames
FLAME_W, FLAME_H = 500, 100  # shown at 50 x 16 pixels


def flame(variant):
    """Exhaust pointing along -x: the hot base at the right edge."""
    ss = 2
    W, H = FLAME_W * ss, FLAME_H * ss
    ys, xs = np.mgrid[0:H, 0:W]
    u = 1 - (xs + 0.5) / W            # 0 at the nozzle (right), 1 at the tip (left)
    v = ((ys + 0.5) / H - 0.5) * 2    # -1..1 across
    length = [0.78, 1.0, 0.9][variant]
    rng = np.random.RandomState(40 + variant)
    wob = np.zeros(W)
    for k in range(1, 6):
        wob += rng.uniform(-1, 1) * np.sin(2 * np.pi * (k * 1.7 * (xs[0] / W) + rng.rand())) / k
    uu = np.clip(u / length, 0, 1)
    width = 0.85 * (1 - uu) ** 0.7 * (0.35 + 0.65 * np.clip(uu * 6, 0, 1) ** 0.3 + 0.0)
    width = np.clip(width + 0.05 * wob[None, :] * uu, 0, None)
    vv = (v - 0.08 * wob[None, :] * uu) / np.maximum(width, 1e-3)
    body = np.clip(1 - vv ** 2, 0, 1) * (uu < 1)
    core = np.clip(1 - (v / np.maximum(width * 0.45, 1e-3)) ** 2, 0, 1) * np.clip(1 - uu * 2.2, 0, 1)
    heat = body * (1 - uu) ** 1.2
    col = np.zeros((H, W, 3))
    c_tip = rgb("#ff3a10")
    c_mid = rgb("#ff9a20")
    c_hot = rgb("#ffe890")
    c_core = rgb("#e8f4ff")
    t = np.clip(heat, 0, 1)[..., None]
    col = mix(c_tip, c_mid, smoothstep(0.0, 0.35, t))
    col = mix(col, c_hot, smoothstep(0.35, 0.75, t))
    col = mix(col, c_core, core[..., None])
    alpha = np.clip(body ** 0.8 * (1 - uu) ** 0.6 * 1.3, 0, 1)
    alpha = np.maximum(alpha, core)
    return to_image(downsample(col, ss), downsample(alpha, ss))


# ------------------------------------------------------------ explosions
EXPLOSION_SIZE = 128  # for radius 50; the game scales by radius * 0.02


def explosion_frames():
    S, ss = EXPLOSION_SIZE, 2
    N = S * ss
    ys, xs = np.mgrid[0:N, 0:N]
    x = (xs + 0.5) / ss - S / 2
    y = (ys + 0.5) / ss - S / 2
    d = np.hypot(x, y)
    n1 = fbm2((N, N), 11, octaves=4, base=3)
    n2 = fbm2((N, N), 12, octaves=3, base=5)
    frames = []
    rng = np.random.RandomState(13)
    sparks = [(rng.uniform(0, 2 * np.pi), rng.uniform(0.7, 1.3), rng.uniform(0.5, 1.0)) for _ in range(14)]
    for i in range(10):
        t = i / 9.0
        R = 24 + 38 * (1 - (1 - t) ** 2.2)  # grows fast, then slows
        turb = (n1 - 0.5) * (0.55 + 0.4 * t) + (n2 - 0.5) * 0.35
        dd = d / R + turb * 0.9
        dens = smoothstep(1.05, 0.35, dd)
        # billows: denser near the rim late in the life, a hollow core at the end
        if t > 0.4:
            dens *= 1 - 0.55 * smoothstep(0.55, 0.0, d / R) * (t - 0.4) / 0.6
        heat = np.clip((1.3 - t * 1.45) * (1.15 - dd * 0.7) + (n1 - 0.5) * 0.5, 0, 1.2)
        c_white = rgb("#fff8e0")
        c_yellow = rgb("#ffd040")
        c_orange = rgb("#ff7a18")
        c_red = rgb("#b02a10")
        c_smoke = rgb("#4a4644") * (0.8 + 0.4 * n2[..., None])
        h = heat[..., None]
        col = mix(c_smoke, c_red, smoothstep(0.05, 0.3, h))
        col = mix(col, c_orange, smoothstep(0.3, 0.55, h))
        col = mix(col, c_yellow, smoothstep(0.55, 0.8, h))
        col = mix(col, c_white, smoothstep(0.85, 1.1, h))
        alpha = dens * (1.0 - 0.8 * t ** 1.6)
        # sparks flying out in the first frames
        if t < 0.5:
            for a0, sp, br in sparks:
                pr = R * sp * (1.1 + t)
                sx, sy = pr * np.cos(a0), pr * np.sin(a0)
                g = np.exp(-((x - sx) ** 2 + (y - sy) ** 2) / (2.0 * (1.4 - t)) ** 2) * br * (1 - 2 * t)
                col = col * (1 - g[..., None]) + rgb("#ffe070") * g[..., None]
                alpha = np.maximum(alpha, g)
        # a flash halo in the first two frames
        if i < 3:
            halo = np.exp(-(d / (R * 1.5)) ** 2 * 2) * (0.5 - 0.17 * i)
            col = col + rgb("#ffb060") * halo[..., None] * (1 - alpha[..., None])
            alpha = np.clip(alpha + halo * (1 - alpha), 0, 1)
        frames.append(to_image(downsample(tone(col) * 1.0, ss), downsample(alpha, ss)))
    return frames


# ------------------------------------------------------------------- BFG
BFG_SIZE = 84          # the ball: radius 40
BFG_BURST_SIZE = 200   # burst frames, shown at their stored size


def plasma(N, seed, r0, swirl):
    ys, xs = np.mgrid[0:N, 0:N]
    x = (xs + 0.5) - N / 2
    y = (ys + 0.5) - N / 2
    d = np.hypot(x, y) / r0
    a = np.arctan2(y, x)
    n = fbm2((N, N), seed, octaves=4, base=4)
    fil = np.abs(np.sin(a * 5 + d * swirl + (n - 0.5) * 9))
    fil = (1 - fil) ** 6
    return d, fil, n


def bfg_ball():
    ss = 3
    N = BFG_SIZE * ss
    d, fil, n = plasma(N, 21, 40 * ss, 7)
    core = np.exp(-(d / 0.38) ** 2)
    shell = smoothstep(1.0, 0.75, d) * (0.35 + 0.65 * fil) * 0.85
    halo = np.exp(-np.clip(d - 0.85, 0, None) ** 2 / 0.03) * 0.35 * (d <= 1.05)
    light = core * 1.6 + shell + halo
    col = rgb("#30ff50") * light[..., None] + rgb("#f0fff0") * (core ** 2)[..., None]
    alpha = np.clip(light, 0, 1) * smoothstep(1.05, 0.95, d)
    return to_image(downsample(tone(col), ss), downsample(alpha, ss))


def bfg_bursts():
    ss = 2
    S = BFG_BURST_SIZE
    N = S * ss
    frames = []
    for i in range(10):
        t = i / 9.0
        R = (30 + 68 * (1 - (1 - t) ** 2)) * ss
        d, fil, n = plasma(N, 31 + (i % 3), R, 5 + 3 * t)
        ring = np.exp(-((d - 1.0) / (0.1 + 0.15 * t)) ** 2) * (1.1 - 0.9 * t)
        inner = smoothstep(1.0, 0.0, d) * (0.9 - 0.85 * t) * (0.5 + 0.5 * fil)
        core = np.exp(-(d / (0.4 * (1 - t) + 0.05)) ** 2) * (1 - t) ** 2 * 1.5
        rays = fil * smoothstep(1.3, 0.6, d) * (1 - t) * 0.6
        light = ring + inner + core + rays
        col = rgb("#2cff40") * light[..., None] + rgb("#eaffd0") * (core ** 1.5)[..., None] * 0.8
        alpha = np.clip(light, 0, 1) * (1 - t ** 3)
        frames.append(to_image(downsample(tone(col), ss), downsample(alpha, ss)))
    return frames


# -------------------------------------------------------------- shredder
SHREDDER_SIZE = 300  # drawn by the game at 1/10


def shredder_blade():
    S = SHREDDER_SIZE
    c = Canvas(S, S, 2)
    cx = cy = S / 2.0
    teeth = 12
    pts = []
    for i in range(teeth):
        for k, (rr, da) in enumerate([(0.74, 0.0), (0.99, 0.16), (0.88, 0.5)]):
            t = 2 * np.pi * (i + da) / teeth
            pts.append((cx + rr * 148 * np.cos(t), cy + rr * 148 * np.sin(t)))
    blade = c.poly(pts)
    steel = c.lit(blade, rgb("#c8ccd4"), bevel=10, dome=0.2, spec=0.9, shininess=30)
    # brushed rings on the blade
    dd = np.hypot(c.x - cx, c.y - cy)
    steel = steel * (0.9 + 0.1 * np.sin(dd * 0.9))[..., None]
    c.over(blade, steel)
    # hot cutting edge
    edge = blade * smoothstep(105, 140, dd)
    c.add(edge * 0.55, rgb("#ff7a20"), alpha_gain=0)
    hub = c.ellipse(cx, cy, 50)
    c.over(hub, c.lit(hub, rgb("#d07418"), bevel=8, dome=0.5, spec=0.5))
    for i in range(3):
        t = 2 * np.pi * i / 3 + 0.3
        h = c.ellipse(cx + 28 * np.cos(t), cy + 28 * np.sin(t), 11)
        c.over(h, c.lit(h, DARK, bevel=3, dome=-0.5))
    ax = c.ellipse(cx, cy, 14)
    c.over(ax, c.lit(ax, rgb("#505560"), bevel=3, dome=0.8, spec=0.8))
    return c.image()


# ---------------------------------------------------------------- shield
SHIELD_SIZE = 128


def shield():
    """The hit flash: a bright rim and nothing in the middle, so the hull
    under it stays in sight and bodies touching each other still read as
    separate bodies. The game replaces its colour by the health colour and
    scales it, without smoothing, to 2 * radius: the rim is broad enough to
    stay a closed ring at the smallest size (a radius of 8)."""
    S, ss = SHIELD_SIZE, 2
    N = S * ss
    ys, xs = np.mgrid[0:N, 0:N]
    x = ((xs + 0.5) / ss - S / 2) / (S / 2)
    y = ((ys + 0.5) / ss - S / 2) / (S / 2)
    d = np.hypot(x, y)
    rim = smoothstep(0.72, 0.84, d) * smoothstep(0.99, 0.95, d)
    # a short glow inward from the rim, brightest at the top-left like every light
    glow = smoothstep(0.55, 0.84, d) * 0.25
    glint = np.exp(-((x + 0.5) ** 2 + (y + 0.5) ** 2) / 0.02) * 0.35 * (d < 0.84)
    alpha = np.clip(np.maximum(rim, glow + glint), 0, 1) * smoothstep(0.99, 0.95, d)
    col = np.ones((N, N, 3))
    return to_image(downsample(col, ss), downsample(alpha, ss))


# ------------------------------------------------------------ chain link
CHAIN_W, CHAIN_H = 24, 10


def chain_link():
    """One oval link, exactly mirror-symmetric left to right (chains running
    either way are drawn with the same orientation)."""
    c = Canvas(CHAIN_W, CHAIN_H, 4)
    outer = c.ellipse(CHAIN_W / 2, CHAIN_H / 2, CHAIN_W / 2 - 0.6, CHAIN_H / 2 - 0.6)
    inner = c.ellipse(CHAIN_W / 2, CHAIN_H / 2, CHAIN_W / 2 - 3.4, CHAIN_H / 2 - 3.2)
    ring = np.clip(outer - inner, 0, 1)
    col = c.lit(ring, rgb("#a8afba"), bevel=1.2, dome=0.5, spec=0.8, shininess=20)
    c.over(ring, col)
    img = np.asarray(c.image()).astype(float)
    sym = (img + img[:, ::-1]) / 2
    return Image.fromarray((sym + 0.5).astype(np.uint8), "RGBA")


def write_all(save):
    for i in range(3):
        save(flame(i), "effects/flame%d.png" % (i + 1))
    for i, im in enumerate(explosion_frames()):
        save(im, "effects/explosion%d.png" % i)
    save(bfg_ball(), "effects/bfg.png")
    for i, im in enumerate(bfg_bursts()):
        save(im, "effects/bfgflame%d.png" % i)
    save(shredder_blade(), "effects/shredder.png")
    save(shield(), "effects/forcefield.png")
    save(chain_link(), "effects/gChain.png")
    save(Image.new("RGBA", (2, 2), (0, 0, 0, 0)), "sprites/null.png")
