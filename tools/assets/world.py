"""Planet, sun and the four tiling space layers."""
import numpy as np

from .canvas import gauss_blur, rgb, mix, smoothstep, to_image, tone, downsample, LIGHT
from . import tuning


# ------------------------------------------------------------ noise
class ValueNoise3:
    def __init__(self, seed):
        rng = np.random.RandomState(seed)
        self.perm = rng.permutation(256)
        self.vals = rng.rand(256)

    def _h(self, i, j, k):
        p = self.perm
        return self.vals[p[(p[(p[i & 255] + j) & 255] + k) & 255]]

    def __call__(self, x, y, z):
        xi, yi, zi = np.floor(x).astype(int), np.floor(y).astype(int), np.floor(z).astype(int)
        xf, yf, zf = x - xi, y - yi, z - zi
        u, v, w = (t * t * (3 - 2 * t) for t in (xf, yf, zf))
        out = 0
        for dx in (0, 1):
            for dy in (0, 1):
                for dz in (0, 1):
                    wgt = (u if dx else 1 - u) * (v if dy else 1 - v) * (w if dz else 1 - w)
                    out = out + wgt * self._h(xi + dx, yi + dy, zi + dz)
        return out

    def fbm(self, x, y, z, octaves=5, lac=2.0, gain=0.5):
        amp, tot, out = 1.0, 0.0, 0.0
        for o in range(octaves):
            out = out + amp * self(x, y, z)
            tot += amp
            x, y, z = x * lac + 17.3, y * lac - 4.1, z * lac + 9.7
            amp *= gain
        return out / tot


def periodic_noise(n, seed, beta=2.0, lo=1.0):
    """Seamlessly tiling noise (n x n), normalised to zero mean, unit std."""
    rng = np.random.RandomState(seed)
    fx = np.fft.fftfreq(n) * n
    f = np.hypot(fx[None, :], fx[:, None])
    f[0, 0] = 1
    amp = 1.0 / np.maximum(f, lo) ** (beta / 2)
    amp[0, 0] = 0
    spec = amp * np.exp(2j * np.pi * rng.rand(n, n))
    out = np.real(np.fft.ifft2(spec))
    return (out - out.mean()) / out.std()


# ----------------------------------------------------------- planet
def sphere(N, r):
    ys, xs = np.mgrid[0:N, 0:N]
    x = ((xs + 0.5) - N / 2) / r
    y = ((ys + 0.5) - N / 2) / r
    d2 = x * x + y * y
    z = np.sqrt(np.clip(1 - d2, 0, 1))
    return x, y, z, np.sqrt(d2)


def planet(light=LIGHT):
    R = tuning.PLANET_BASE_RADIUS
    size = 2 * R + 8
    ss = 3
    N = size * ss
    x, y, z, d = sphere(N, R * ss)
    # tilt the globe a little so the features are not centred
    a = 0.5
    X, Y, Z = x * np.cos(a) + z * np.sin(a), y, -x * np.sin(a) + z * np.cos(a)
    nz = ValueNoise3(5)
    land = nz.fbm(X * 2.2 + 3, Y * 2.2, Z * 2.2, octaves=6)
    detail = nz.fbm(X * 9, Y * 9 + 5, Z * 9, octaves=3)
    lat = np.abs(Y)
    sea = smoothstep(0.5, 0.53, land)
    deep = rgb("#0b3a6e")
    shallow = rgb("#1f7fa8")
    ocean = mix(deep, shallow, smoothstep(0.35, 0.5, land)[..., None])
    ground = mix(rgb("#c9a35a"), rgb("#4f7a35"), smoothstep(0.55, 0.7, land + (detail - 0.5) * 0.3)[..., None])
    ground = mix(ground, rgb("#8a6a48"), smoothstep(0.72, 0.8, land)[..., None])
    col = mix(ocean, ground, sea[..., None])
    ice = smoothstep(0.78, 0.86, lat + (detail - 0.5) * 0.2)
    col = mix(col, rgb("#eef4f8"), ice[..., None])
    # clouds: banded swirls
    cn = nz.fbm(X * 3 + 11, Y * 7, Z * 3, octaves=5)
    clouds = smoothstep(0.52, 0.68, cn) * 0.85
    col = mix(col, rgb("#f4f7fa"), clouds[..., None])
    # light from the top-left
    nrm = np.stack([x, y, z], axis=-1)
    ndl = np.clip(nrm @ light, 0, 1)
    lightk = 0.025 + 1.1 * ndl ** 0.9
    spec = (np.clip(nrm @ (light + np.array([0, 0, 1])) / np.linalg.norm(light + np.array([0, 0, 1])), 0, 1)
            ** 40) * (1 - sea) * (1 - clouds) * 0.6
    col = col * lightk[..., None] + spec[..., None] * rgb("#fff2d0")
    # atmosphere: a blue rim that is brightest on the lit side
    rim = smoothstep(0.75, 1.0, d) * (d <= 1.0)
    col = col + rgb("#5aa8ff") * (rim ** 2 * (0.25 + 0.9 * ndl))[..., None]
    inside = smoothstep(1.0 + 0.5 / (R * ss) * ss, 1.0 - 0.5 / R, d)
    halo = np.exp(-np.clip(d - 1.0, 0, None) / 0.018) * (d > 1.0) * 0.7
    halo_dir = np.clip(((x * light[0] + y * light[1]) / np.maximum(d, 1e-6)) * 0.8 + 0.35, 0, 1)
    halo = halo * halo_dir
    alpha = np.clip(inside + halo, 0, 1)
    col = np.where(inside[..., None] > 0, col, rgb("#6ab4ff") * np.ones_like(col))
    return to_image(downsample(tone(col), ss), downsample(alpha, ss))


# -------------------------------------------------------------- sun
# The sun's reach as drawn around its disc, in body radii: about where a ship
# coming straight at a sun at full speed (0.65 px/ms) can no longer steer
# past it. Thrusting sideways at once (0.0015 px/ms^2) moves it off by the
# sun's radius plus its own (18) in sqrt(2 * (r + 18) / 0.0015) ms, in which
# it covers 2.7 radii of a sun of radius 90, 2.9 of radius 80, 3.2 of radius
# 70 (the suns of the maps are 50 to 90). Gravity only shortens that. The
# game scales the image by the body's radius, so the ring scales with it.
SUN_DANGER = 3.0


def sun():
    """The body at SUN_BASE_RADIUS, a bright corona just outside it and a
    red haze out to the danger ring, so a sun reads as dangerous before
    the ship is at its edge."""
    R = tuning.SUN_BASE_RADIUS
    size = 2 * int(np.ceil(R * (SUN_DANGER + 0.15)))
    ss = 2
    N = size * ss
    x, y, z, d = sphere(N, R * ss)
    nz = ValueNoise3(9)
    body = d < 1.05
    gran = np.full(d.shape, 0.5)
    big = np.full(d.shape, 0.5)
    gran[body] = nz.fbm(x[body] * 22, y[body] * 22, z[body] * 22, octaves=3)
    big[body] = nz.fbm(x[body] * 3 + 4, y[body] * 3, z[body] * 3, octaves=3)
    inside = smoothstep(1.0 + 0.6 / R, 1.0 - 0.6 / R, d)
    limb = np.clip(z, 0, 1) ** 0.45
    heat = 0.35 + 0.6 * limb + (gran - 0.5) * 0.3 + (big - 0.5) * 0.2
    c_edge = rgb("#ff6a10")
    c_mid = rgb("#ffb030")
    c_core = rgb("#fff4c0")
    col = mix(c_edge, c_mid, smoothstep(0.4, 0.75, heat)[..., None])
    col = mix(col, c_core, smoothstep(0.8, 1.05, heat)[..., None])
    col = col * (0.75 + 0.5 * heat[..., None])
    # corona: soft falloff with rays
    ang = np.arctan2(y, x)
    rays = 0.6 + 0.4 * (nz.fbm(np.cos(ang) * 3, np.sin(ang) * 3, np.minimum(d, 2.0) * 0.5, octaves=3) - 0.5) * 3
    out = np.clip(d - 1.0, 0, None)
    corona = (np.exp(-out / 0.07) * 0.6 + np.exp(-out / 0.22) * 0.45) * np.clip(rays, 0.3, 1.5)
    corona = corona * (d > 0.98) * smoothstep(1.6, 1.2, d)
    # the reach: a haze that thins toward the ring, a thin ring at its edge
    # and a short soft fall beyond it
    span = SUN_DANGER - 1.0
    haze = (0.15 + 0.3 * (1 - np.clip(out / span, 0, 1)) ** 2.5) * smoothstep(SUN_DANGER + 0.02, SUN_DANGER - 0.02, d)
    width = 0.018
    ring = np.exp(-((d - SUN_DANGER) / width) ** 2) * 0.6
    fall = np.exp(-np.clip(d - SUN_DANGER, 0, None) / 0.04) * (d > SUN_DANGER) * 0.1
    reach = np.clip((haze + ring + fall) * (d > 0.98), 0, 1) * smoothstep(SUN_DANGER + 0.15, SUN_DANGER + 0.1, d)
    ccol = mix(rgb("#ffd070"), rgb("#ff5a10"), smoothstep(0.0, 0.35, out)[..., None])
    rcol = mix(rgb("#ff5a18"), rgb("#d02a10"), smoothstep(0.3, span, out)[..., None])
    rcol = mix(rcol, rgb("#ff7a30"), (ring / 0.6)[..., None])
    glow = np.clip(corona, 0, 1)
    halo = glow + reach * (1 - glow)
    hcol = np.where(halo[..., None] > 1e-6,
                    (ccol * glow[..., None] + rcol * (reach * (1 - glow))[..., None]) / np.maximum(halo, 1e-6)[..., None],
                    rcol)
    alpha = np.clip(inside + halo * (1 - inside), 0, 1)
    col = np.where(inside[..., None] > 0.5, col, hcol)
    return to_image(downsample(tone(col), ss), downsample(alpha, ss))


# ----------------------------------------------------------- space
SPACE = 512


def star_layer(seed, count, size_range, bright_range, sparkle=False, tint=0.25):
    """Stars on a transparent tile; every star wraps across the edges."""
    ss = 2
    N = SPACE * ss
    rng = np.random.RandomState(seed)
    lum = np.zeros((N, N))
    col = np.zeros((N, N, 3))
    ys, xs = np.mgrid[0:N, 0:N]
    palette = [rgb("#ffffff"), rgb("#cfe0ff"), rgb("#ffe8c8"), rgb("#a8c4ff"), rgb("#ffd2b0")]
    for _ in range(count):
        sx, sy = rng.uniform(0, N, 2)
        s = rng.uniform(*size_range) * ss
        b = rng.uniform(*bright_range) ** 2
        c = palette[rng.randint(len(palette))]
        c = mix(np.ones(3), c, tint * 2)
        r = int(s * 6 + 4)
        ix, iy = int(sx), int(sy)
        xi = np.arange(ix - r, ix + r + 1)
        yi = np.arange(iy - r, iy + r + 1)
        dx = (xi + 0.5 - sx)[None, :]
        dy = (yi + 0.5 - sy)[:, None]
        g = np.exp(-(dx * dx + dy * dy) / (2 * (s * 0.5) ** 2)) * b
        if sparkle and b > 0.5:
            g = g + b * 0.35 * (np.exp(-dy * dy / (0.5 * ss) ** 2 - np.abs(dx) / (s * 2.5)) +
                                np.exp(-dx * dx / (0.5 * ss) ** 2 - np.abs(dy) / (s * 2.5)))
            g = g + b * 0.25 * np.exp(-(dx * dx + dy * dy) / (2 * (s * 2.0) ** 2))
        gy, gx = np.ix_(yi % N, xi % N)
        lum[gy, gx] += g
        col[gy, gx] += g[..., None] * c
    alpha = np.clip(lum, 0, 1)
    with np.errstate(invalid="ignore", divide="ignore"):
        colour = np.where(lum[..., None] > 1e-6, col / np.maximum(lum[..., None], 1e-6), 0)
    a = downsample(alpha, ss)
    # straight colour for the downsampled pixels: premultiplied average
    pc = downsample(colour * alpha[..., None], ss)
    with np.errstate(invalid="ignore", divide="ignore"):
        cc = np.where(a[..., None] > 1e-6, pc / np.maximum(a[..., None], 1e-6), 0)
    a = np.where(a < 2.0 / 255, 0, a)  # fully clear pixels keep the layer cheap to blit
    return to_image(cc, a)


def nebula_layer():
    n = SPACE
    base = np.broadcast_to(rgb("#04050d"), (n, n, 3)).copy()
    a = periodic_noise(n, 71, beta=3.2, lo=1.5)
    b = periodic_noise(n, 72, beta=3.0, lo=1.5)
    c = periodic_noise(n, 73, beta=2.4, lo=2.0)
    fine = periodic_noise(n, 74, beta=2.6, lo=3.0)
    m1 = smoothstep(-0.2, 2.4, a + 0.15 * fine) * 0.6
    m2 = smoothstep(0.0, 2.6, b + 0.15 * fine) * 0.55
    dust = smoothstep(0.5, 2.2, c) * 0.4
    m1 = gauss_blur(m1, 5, wrap=True)
    m2 = gauss_blur(m2, 5, wrap=True)
    col = base
    col = col + rgb("#5a2a8a") * m1[..., None] * 0.55
    col = col + rgb("#1a5a8a") * m2[..., None] * 0.55
    col = col + rgb("#8a3a5a") * (m1 * m2)[..., None] * 0.9
    col = col * (1 - dust[..., None] * 0.6)
    # faint dust of distant stars
    rng = np.random.RandomState(75)
    for _ in range(700):
        x, y = rng.randint(0, n, 2)
        col[y, x] += rng.uniform(0.05, 0.22)
    return to_image(col)


def write_all(save):
    save(planet(), "worldsprites/planet.png")
    save(sun(), "worldsprites/sun.png")
    # nearest layer first: sparse, bright, large; farther ones denser and dimmer
    save(star_layer(61, 26, (0.9, 1.6), (0.75, 1.0), sparkle=True), "worldsprites/space1.png")
    save(star_layer(62, 70, (0.7, 1.1), (0.5, 0.85)), "worldsprites/space2.png")
    save(star_layer(63, 180, (0.5, 0.8), (0.3, 0.65), tint=0.35), "worldsprites/space3.png")
    save(nebula_layer(), "worldsprites/space4.png")
