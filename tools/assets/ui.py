"""HUD panel and digits, radar, cursor, end-of-level overlays and the title
screen. Positions follow what the game draws over these images."""
import numpy as np
from PIL import Image

from .canvas import Canvas, rgb, mix, smoothstep
from .font import text_mask, text_width
from . import sprites, world

HUD_CYAN = rgb("#58e0ff")
HUD_GREEN = rgb("#7dffb0")
PANEL = rgb("#0c1626")
FRAME = rgb("#5c7a99")

DIGIT_W, DIGIT_H = 16, 24

# Where the game draws into the HUD (screen position of the panel: 395, 395).
HUD_POS = (395, 395)
HEALTH_AT = (445 - 395, 420 - 395)
ENEMIES_AT = (445 - 395, 545 - 395)
# Widest figures the readouts hold: a full hull of 1000, up to 999 foes.
HEALTH_DIGITS, ENEMY_DIGITS = 4, 3
# The image ends just past the lower readout: everything else of the panel's
# corner is left to the play field.
HUD_W, HUD_H = 124, 182
# The radar disc, centred where the game puts the ship's blip (100, 100).
RADAR_SIZE = 200
RADAR_R = 100.0


def digit(n):
    """A glowing seven-segment digit."""
    c = Canvas(DIGIT_W, DIGIT_H, 4)
    segs = {
        "a": [(3.5, 2.5), (12.5, 2.5)], "b": [(13.2, 3.5), (13.2, 11)], "c": [(13.2, 13), (13.2, 20.5)],
        "d": [(3.5, 21.5), (12.5, 21.5)], "e": [(2.8, 13), (2.8, 20.5)], "f": [(2.8, 3.5), (2.8, 11)],
        "g": [(3.5, 12), (12.5, 12)],
    }
    on = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc",
          8: "abcdefg", 9: "abcdfg"}[n]
    off = np.zeros((c.H, c.W))
    lit = np.zeros((c.H, c.W))
    for k, (p, q) in segs.items():
        # slant the digit a little
        pts = [(x + (24 - y) * 0.09 - 1.0, y) for x, y in (p, q)]
        m = c.lines(pts, 2.4)
        if k in on:
            lit = np.maximum(lit, m)
        else:
            off = np.maximum(off, m)
    c.over(off, rgb("#1c3a40"), 0.4)
    # a dark edge around the lit segments keeps them legible over a bright
    # sun seen through the translucent plate
    c.over(np.clip(c.blur(lit, 0.9) * 2.5, 0, 1), rgb("#010306"), 0.8)
    glow = c.blur(lit, 1.2)
    c.add(glow * 0.6, HUD_GREEN * 0.8)
    c.over(lit, mix(HUD_GREEN, np.ones(3), 0.35))
    return c.image()


def _inset(pts, d):
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    out = []
    n = len(pts)
    # offset each edge inward and intersect neighbours (convex outline)
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        L = np.hypot(ex, ey)
        nx, ny = -ey / L, ex / L
        if (cx - x0) * nx + (cy - y0) * ny < 0:
            nx, ny = -nx, -ny
        lines.append(((x0 + nx * d, y0 + ny * d), (ex, ey)))
    for i in range(n):
        (p0, e0), (p1, e1) = lines[i - 1], lines[i]
        A = np.array([[e0[0], -e1[0]], [e0[1], -e1[1]]])
        b = np.array([p1[0] - p0[0], p1[1] - p0[1]])
        t = np.linalg.solve(A, b)
        out.append((p0[0] + e0[0] * t[0], p0[1] + e0[1] * t[0]))
    return out


def panel_frame(c, x0, y0, x1, y1, chamfer, fill_alpha=0.78, edge=HUD_CYAN):
    """A chamfered glass panel with a lit bevel."""
    pts = [(x0 + chamfer, y0), (x1, y0), (x1, y1 - chamfer), (x1 - chamfer, y1), (x0, y1), (x0, y0 + chamfer)]
    m = c.poly(pts)
    grad = mix(PANEL * 1.5, PANEL * 0.7, smoothstep(y0, y1, c.y)[..., None])
    c.over(m, grad, fill_alpha)
    ring = np.clip(m - c.poly(_inset(pts, 2.0)), 0, 1)
    c.over(ring, c.lit(ring, FRAME, bevel=1.0, spec=0.6), 0.95)
    inner = np.clip(c.poly(_inset(pts, 3.0)) - c.poly(_inset(pts, 3.8)), 0, 1)
    c.add(inner * 0.5, edge * 0.6, alpha_gain=0.6)
    return m


def label(c, text, x, y, size, colour, weight=1.3, align="left", glow=0.5):
    m = text_mask(c, text, x, y, size, weight, align=align)
    if glow:
        c.add(c.blur(m, 1.5) * glow, colour * 0.7)
    c.over(m, colour)


def readout(c, x, y, digits, caption, colour):
    """One counter: a small tinted-glass plate whose darker well lies under
    the digits the game draws at (x, y), its caption on the plate's left.
    Both let what passes beneath show through; the digits carry their own
    dark edge."""
    x0, y0 = x - 44, y - 5
    x1, y1 = x + digits * DIGIT_W + 5, y + DIGIT_H + 5
    ch = 5
    pts = [(x0 + ch, y0), (x1, y0), (x1, y1 - ch), (x1 - ch, y1), (x0, y1), (x0, y0 + ch)]
    plate = c.poly(pts)
    c.over(plate, PANEL, 0.4)
    rim = np.clip(plate - c.poly(_inset(pts, 1.2)), 0, 1)
    c.over(rim, mix(colour, FRAME, 0.55), 0.9)
    # the well: darker glass, so the lit segments stand out over a sun
    wx0, wy0, wx1, wy1 = x - 3, y - 2, x + digits * DIGIT_W + 2, y + DIGIT_H + 2
    c.over(c.poly([(wx0, wy0), (wx1, wy0), (wx1, wy1), (wx0, wy1)]), rgb("#02050a"), 0.3)
    label(c, caption, x0 + 5, y + DIGIT_H / 2 - 4.5, 9, colour, glow=0.3)


def hud():
    """Two counters and nothing else: hull at the top, foes left at the
    bottom. The space between them, where enemies and suns pass close to the
    ship, stays clear."""
    c = Canvas(HUD_W, HUD_H, 3)
    readout(c, *HEALTH_AT, HEALTH_DIGITS, "HULL", HUD_CYAN)
    readout(c, *ENEMIES_AT, ENEMY_DIGITS, "FOES", rgb("#ff7060"))
    return c.image()


def radar():
    """A see-through disc: dark enough that the game's blips stand out,
    light enough that what passes under it stays in sight. Its only marks
    are true to scale: range rings every 1000 world pixels (one radar pixel
    is 32 world pixels), the rim where far enemies show, and the ship's
    place at the centre."""
    S = RADAR_SIZE
    c = Canvas(S, S, 3)
    cx = cy = S / 2.0
    disc = c.ellipse(cx, cy, RADAR_R - 0.5)
    dd = np.hypot(c.x - cx, c.y - cy)
    fill = mix(rgb("#0a2030"), rgb("#040a12"), smoothstep(0, RADAR_R, dd)[..., None])
    c.over(disc, fill, 0.3)
    for r in (31.25, 62.5, 93.75):
        ring = np.exp(-((dd - r) / 0.45) ** 2)
        c.add(ring * disc * 0.4, HUD_CYAN * 0.6, alpha_gain=0.5)
    rim = np.clip(c.ellipse(cx, cy, RADAR_R - 0.2) - c.ellipse(cx, cy, RADAR_R - 2.2), 0, 1)
    c.over(rim, c.lit(rim, FRAME, bevel=0.8, spec=0.5), 0.9)
    # the ship's place: a small open ring (the radar knows no heading)
    c.add(np.exp(-((dd - 2.5) / 0.5) ** 2) * 0.9, np.ones(3) * 0.85, alpha_gain=0.9)
    return c.image()


def cursor():
    S = 25
    c = Canvas(S, S, 4)
    m = np.zeros((c.H, c.W))
    ring = np.clip(c.ellipse(12.5, 12.5, 7.4) - c.ellipse(12.5, 12.5, 6.2), 0, 1)
    for p, q in [((12.5, 1), (12.5, 8)), ((12.5, 17), (12.5, 24)), ((1, 12.5), (8, 12.5)), ((17, 12.5), (24, 12.5))]:
        m = np.maximum(m, c.lines([p, q], 1.2))
    shape = np.maximum(m, ring)
    c.over(c.blur(shape, 0.8), np.zeros(3), 0.8)  # dark outline, readable on a bright sun
    c.over(shape, rgb("#b8ffd8"))
    c.over(c.ellipse(12.5, 12.5, 1.0), np.ones(3))
    return c.image()


def overlay(title, subtitle, colour):
    W, H = 800, 600
    c = Canvas(W, H, 2)
    vign = smoothstep(0.2, 1.1, np.hypot((c.x - 400) / 400, (c.y - 300) / 300))
    c.a = vign * 0.55
    band = smoothstep(180, 225, c.y) * smoothstep(420, 375, c.y)
    c.over(band, rgb("#02040a"), 0.72)
    for y in (222, 378):
        line = np.exp(-((c.y - y) / 0.9) ** 2) * smoothstep(40, 300, c.x) * smoothstep(760, 500, c.x)
        c.add(line * 0.9, colour * 0.9, alpha_gain=0.9)
    m = text_mask(c, title, 400, 250, 60, 7.5, spacing=1.8, align="center")
    c.add(c.blur(m, 6) * 0.9, colour * 0.8)
    c.over(m, c.lit(m, mix(colour, np.ones(3), 0.45), bevel=2.0, spec=0.5))
    m2 = text_mask(c, subtitle, 400, 340, 16, 2.0, spacing=2.4, align="center")
    c.add(c.blur(m2, 2) * 0.5, colour * 0.6)
    c.over(m2, mix(colour, np.ones(3), 0.6))
    return c.image()


PAUSE_BANNER = (250, 14, 550, 84)  # left, top, right, bottom on the 800 x 600 screen


def pause_sign(colour=HUD_CYAN):
    """A compact banner at the top of the screen, clear of the ship at the
    centre and of the HUD and radar at the bottom: the paused player can
    study the whole frame beneath. Everything outside the banner is fully
    transparent."""
    W, H = 800, 600
    c = Canvas(W, H, 2)
    x0, y0, x1, y1 = PAUSE_BANNER
    c.over(c.blur(c.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]), 4), np.zeros(3), 0.45)
    panel_frame(c, x0, y0, x1, y1, 10, fill_alpha=0.8, edge=colour)
    cx = (x0 + x1) / 2
    m = text_mask(c, "PAUSED", cx, y0 + 9, 30, 4.2, spacing=1.8, align="center")
    c.add(c.blur(m, 3) * 0.7, colour * 0.8)
    c.over(m, c.lit(m, mix(colour, np.ones(3), 0.45), bevel=1.2, spec=0.5))
    m2 = text_mask(c, "P TO PLAY ON - ESCAPE TO LEAVE", cx, y1 - 20, 8, 1.3, spacing=2.0, align="center")
    c.over(m2, mix(colour, np.ones(3), 0.6))
    return c.image()


def window_icon():
    """The application icon at the size window managers ask of a program's
    own window (32 x 32); the game hands it to SDL at start-up."""
    from . import icon
    return icon.icon().resize((32, 32), Image.LANCZOS)


# ------------------------------------------------------------- title
def title_screen():
    W, H = 800, 600
    ss = 2
    c = Canvas(W, H, ss)
    # background: nebula tiles stretched a little, a big planet low left, a sun top right
    neb = np.asarray(world.nebula_layer().convert("RGB"), dtype=float) / 255.0
    neb = np.tile(neb, (2, 2, 1))[:600, :800]
    neb = np.asarray(Image.fromarray((neb * 255).astype(np.uint8)).resize((W * ss, H * ss), Image.BILINEAR),
                     dtype=float) / 255.0
    c.rgb = neb * 1.25
    c.a = np.ones((c.H, c.W))
    for f, k in ((world.star_layer(64, 60, (0.6, 1.0), (0.4, 0.8)), 0), (world.star_layer(65, 20, (1.0, 1.6), (0.8, 1.0), sparkle=True), 1)):
        st = np.asarray(f, dtype=float) / 255.0
        st = np.tile(st, (2, 2, 1))[:600, :800]
        st = np.asarray(Image.fromarray((st * 255).astype(np.uint8), "RGBA").resize((W * ss, H * ss), Image.BILINEAR),
                        dtype=float) / 255.0
        c.over(st[..., 3], st[..., :3])
    # sun glare, top right
    d = np.hypot(c.x - 760, c.y - 40)
    c.add(np.exp(-d / 90) * 0.9 + np.exp(-d / 260) * 0.35, rgb("#ffb050"))
    c.add(np.exp(-(d / 30) ** 2) * 1.5, rgb("#fff4d0"))
    # lens streak
    c.add(np.exp(-((c.y - 40) / 2.0) ** 2) * np.exp(-np.abs(c.x - 760) / 260) * 0.5, rgb("#ffd0a0"))
    # planet, lower left, partly off screen
    # lit by the sun in the top-right corner of this picture
    sun_dir = np.array([0.75, -0.45, 0.5])
    pl = world.planet(sun_dir / np.linalg.norm(sun_dir))
    big = 520
    pim = pl.resize((big, big), Image.LANCZOS)
    pim = np.asarray(pim.resize((big * ss, big * ss), Image.BILINEAR), dtype=float) / 255.0
    ox, oy = (-300) * ss, (330) * ss
    _blit(c, pim, ox, oy, 1.0)
    # a soft vignette on the scene draws the eye to the middle
    vig = smoothstep(0.55, 1.25, np.hypot((c.x - 400) / 400, (c.y - 300) / 300))
    c.rgb = c.rgb * (1 - 0.4 * vig)[..., None]
    # the title
    ttl = "TETHERSHIP"
    m = text_mask(c, ttl, 400, 22, 58, 8.5, spacing=1.9, align="center", italic=0.12)
    c.over(c.blur(m, 3), np.zeros(3), 0.8)
    c.add(c.blur(m, 10) * 0.9, rgb("#2f8bff"))
    grad = mix(rgb("#ffffff"), rgb("#7ec8ff"), smoothstep(22, 80, c.y)[..., None])
    c.over(m, c.lit(m, grad, bevel=2.2, dome=0.3, spec=0.8, ambient=0.6))
    tag = text_mask(c, "NO GUNS. TWO HOOKS. MIND THE SUN.", 400, 86, 9, 1.2, spacing=2.2, align="center")
    c.over(tag, rgb("#bcd8ff"), 0.9)
    tow_scene(c, ss)
    # row labels the game frames in yellow: SHIP inside (320,105)-(450,160), MAP inside (320,375)-(450,435)
    plaque(c, 324, 109, 446, 156, "SHIP")
    plaque(c, 324, 379, 446, 431, "MAP")
    # ship portraits in the three boxes
    names = ["HALO", "MULE", "KESTREL"]
    # what the arrow keys do on each ship: the legend below only points here
    schemes = [["ARROWS: FLY THAT WAY", "NO KEY: BRAKE"], ["ARROWS: TURN AND GO", "TOWS FROM STERN"],
               ["LEFT/RIGHT TURN, UP GO", "DOWN BACK, Q/E STRAFE"]]
    for s in range(3):
        x0, y0, x1, y1 = 125 + 200 * s, 165, 275 + 200 * s, 340
        bay(c, x0, y0, x1, y1, sprites.SHIP_ACCENTS[s])
        R = 48
        img = sprites.SHIPS[s](int(2 * R + 8), R)
        arr = np.asarray(img.resize((img.width * ss, img.height * ss), Image.BILINEAR), dtype=float) / 255.0
        # portraits face up-right for some life
        pim = Image.fromarray((arr * 255).astype(np.uint8), "RGBA").rotate(35, resample=Image.BICUBIC, expand=True)
        arr = np.asarray(pim, dtype=float) / 255.0
        cx, cy = (x0 + x1) / 2, 232
        # engine light on the floor of the bay
        dd = np.hypot((c.x - cx) / 55, (c.y - (cy + 52)) / 10)
        c.add(np.exp(-dd ** 2) * 0.25, sprites.SHIP_ACCENTS[s])
        _blit(c, arr, int(cx * ss - arr.shape[1] / 2), int(cy * ss - arr.shape[0] / 2), 1.0)
        label(c, names[s], cx, 300, 11, np.ones(3) * 0.95, weight=1.6, align="center", glow=0.4)
        label(c, schemes[s][0], cx, 316, 7, mix(sprites.SHIP_ACCENTS[s], np.ones(3), 0.55), weight=1.0,
              align="center", glow=0.2)
        label(c, schemes[s][1], cx, 327, 7, mix(sprites.SHIP_ACCENTS[s], np.ones(3), 0.55), weight=1.0,
              align="center", glow=0.2)
    # map-name band behind the white 8-pixel name centred at (400, 500)
    band = c.poly([(120, 486), (680, 486), (692, 500), (680, 514), (120, 514), (108, 500)])
    c.over(c.blur(band, 3), np.zeros(3), 0.5)
    c.over(band, rgb("#060a14"), 0.88)
    edge = np.clip(band - c.poly([(121.5, 487.5), (678.5, 487.5), (690, 500), (678.5, 512.5), (121.5, 512.5),
                                  (110, 500)]), 0, 1)
    c.add(edge * 0.8, HUD_CYAN * 0.6, alpha_gain=0)
    label(c, "SELECT SECTOR", 400, 456, 8, HUD_CYAN * 0.8, weight=1.1, align="center", glow=0.3)
    # arrow buttons at (47, 500) and (750, 500); the game marks them with black dots
    for bx, direction in ((47, -1), (750, 1)):
        button(c, bx, 500, direction)
    # controls legend, on a dark strip so it reads over the planet
    strip = smoothstep(524, 534, c.y) * smoothstep(584, 574, c.y) * smoothstep(20, 90, c.x) * \
        smoothstep(780, 710, c.x)
    c.over(strip, rgb("#02040a"), 0.6)
    legend = [("ARROWS / WASD", "AS ABOVE"), ("LEFT CLICK", "SHOOT A HOOK"),
              ("RIGHT CLICK", "LET GO / TIE TOGETHER"), ("ESC", "LEAVE")]
    y = 538
    widths = [text_width(k, 8, 1.6) + 8 + text_width(v, 8, 1.6) for k, v in legend]
    x = 400 - (sum(widths) + 22 * (len(legend) - 1)) / 2
    for k, v in legend:
        wk = text_width(k, 8, 1.6)
        label(c, k, x, y, 8, rgb("#ffe070"), weight=1.3, glow=0.2)
        label(c, v, x + wk + 8, y, 8, rgb("#c8d8ee"), weight=1.1, glow=0.0)
        x += wk + 8 + text_width(v, 8, 1.6) + 22
    label(c, "UP / DOWN: CHOOSE ROW   LEFT / RIGHT: CHANGE   SPACE: LAUNCH", 400, 566, 8, rgb("#9fb4d0"),
          weight=1.1, align="center", glow=0.0)
    return c.image()


def _sprite(img, ss, angle_deg):
    big = img.resize((img.width * ss, img.height * ss), Image.BILINEAR)
    big = big.rotate(angle_deg, resample=Image.BICUBIC, expand=True)
    return np.asarray(big, dtype=float) / 255.0


def tow_scene(c, ss):
    """A ship dragging a caught gunship on its chain toward the sun."""
    from . import effects
    ship_at, foe_at = (700, 384), (520, 425)
    heading = np.degrees(np.arctan2(-(ship_at[1] - foe_at[1]), ship_at[0] - foe_at[0])) + 8
    # chain links from the stern to the foe
    hx = ship_at[0] - 22 * np.cos(np.radians(heading))
    hy = ship_at[1] + 22 * np.sin(np.radians(heading))
    n = 11
    sag = 9
    pts = [(foe_at[0] + (hx - foe_at[0]) * t, foe_at[1] + (hy - foe_at[1]) * t + sag * np.sin(np.pi * t))
           for t in np.linspace(0, 1, n * 2 + 1)]
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        if i % 2 == 0:
            ang = np.arctan2(y1 - y0, x1 - x0)
            L = np.hypot(x1 - x0, y1 - y0) * 0.75
            lk = c.lines([(mx - L * np.cos(ang), my - L * np.sin(ang)), (mx + L * np.cos(ang), my + L * np.sin(ang))], 2.6)
            lk = np.clip(lk - c.lines([(mx - L * 0.6 * np.cos(ang), my - L * 0.6 * np.sin(ang)),
                                       (mx + L * 0.6 * np.cos(ang), my + L * 0.6 * np.sin(ang))], 0.9), 0, 1)
        else:
            lk = c.lines([(x0, y0), (x1, y1)], 1.4)
        c.over(lk, c.lit(lk, rgb("#a0a8b4"), bevel=0.5, spec=0.7), 0.95)
    foe = _sprite(sprites.enemy(2, 64, 28), ss, heading - 40)
    _blit(c, foe, int(foe_at[0] * ss - foe.shape[1] / 2), int(foe_at[1] * ss - foe.shape[0] / 2), 1.0)
    shield = _sprite(effects.shield().resize((64, 64)), ss, 0)
    tint = shield.copy()
    tint[..., :3] = rgb("#ffe040")
    tint[..., 3] *= 0.3
    _blit(c, tint, int(foe_at[0] * ss - tint.shape[1] / 2), int(foe_at[1] * ss - tint.shape[0] / 2), 1.0)
    fl = effects.flame(1).resize((38, 14), Image.LANCZOS)
    fla = _sprite(fl, ss, heading)
    fx = ship_at[0] - 36 * np.cos(np.radians(heading))
    fy = ship_at[1] + 36 * np.sin(np.radians(heading))
    _blit(c, fla, int(fx * ss - fla.shape[1] / 2), int(fy * ss - fla.shape[0] / 2), 1.0)
    sh = _sprite(sprites.ship_kestrel(52, 24), ss, heading)
    _blit(c, sh, int(ship_at[0] * ss - sh.shape[1] / 2), int(ship_at[1] * ss - sh.shape[0] / 2), 1.0)


def _blit(c, arr, ox, oy, alpha):
    """Composite an RGBA float array onto the canvas at hi-res offset."""
    h, w = arr.shape[:2]
    x0, y0 = max(ox, 0), max(oy, 0)
    x1, y1 = min(ox + w, c.W), min(oy + h, c.H)
    if x1 <= x0 or y1 <= y0:
        return
    sub = arr[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
    a = sub[..., 3] * alpha
    c.rgb[y0:y1, x0:x1] = sub[..., :3] * a[..., None] + c.rgb[y0:y1, x0:x1] * (1 - a[..., None])
    c.a[y0:y1, x0:x1] = a + c.a[y0:y1, x0:x1] * (1 - a)


def plaque(c, x0, y0, x1, y1, text):
    panel_frame(c, x0, y0, x1, y1, 8, fill_alpha=0.82)
    cy = (y0 + y1) / 2
    label(c, text, (x0 + x1) / 2, cy - 8, 16, rgb("#e8f4ff"), weight=2.4, align="center", glow=0.6)


def bay(c, x0, y0, x1, y1, accent):
    """A hangar bay frame inside the ship box (the game draws its rectangle
    on the box edge, so the bay stays 3 pixels inside)."""
    m = c.poly([(x0 + 3, y0 + 3), (x1 - 3, y0 + 3), (x1 - 3, y1 - 3), (x0 + 3, y1 - 3)])
    grad = mix(rgb("#101c30"), rgb("#04070e"), smoothstep(y0, y1, c.y)[..., None])
    c.over(m, grad, 0.72)
    inner = np.clip(m - c.poly([(x0 + 4.5, y0 + 4.5), (x1 - 4.5, y0 + 4.5), (x1 - 4.5, y1 - 4.5),
                                (x0 + 4.5, y1 - 4.5)]), 0, 1)
    c.over(inner, mix(accent, FRAME, 0.5), 0.7)
    # corner brackets
    for (px, py, sx, sy) in ((x0 + 7, y0 + 7, 1, 1), (x1 - 7, y0 + 7, -1, 1), (x0 + 7, y1 - 7, 1, -1),
                             (x1 - 7, y1 - 7, -1, -1)):
        br = c.lines([(px + 12 * sx, py), (px, py), (px, py + 12 * sy)], 1.5)
        c.add(br * 0.9, accent, alpha_gain=0.3)
    # deck line under the ship
    c.add(np.exp(-((c.y - (y0 + 128)) / 0.8) ** 2) * smoothstep(x0 + 10, x0 + 40, c.x) *
          smoothstep(x1 - 10, x1 - 40, c.x) * 0.6, accent, alpha_gain=0)


def button(c, cx, cy, direction):
    r = 17
    disc = c.ellipse(cx, cy, r)
    c.over(c.blur(disc, 2), np.zeros(3), 0.6)
    c.over(disc, c.lit(disc, rgb("#c8d6e6"), bevel=3.0, dome=0.6, spec=0.6, ambient=0.55))
    ring = np.clip(c.ellipse(cx, cy, r + 1.5) - c.ellipse(cx, cy, r), 0, 1)
    c.add(ring * 0.8, HUD_CYAN * 0.7, alpha_gain=0.6)
    # a chevron on the button, leaving the centre (the dot) clear
    s = direction
    pts = [(cx + s * 12, cy), (cx + s * 5, cy - 9), (cx + s * 1.5, cy - 9), (cx + s * 8.5, cy),
           (cx + s * 1.5, cy + 9), (cx + s * 5, cy + 9)]
    ch = c.poly(pts)
    c.over(ch, rgb("#203048"), 0.85)


def write_all(save):
    for n in range(10):
        save(digit(n), "main/%d.png" % n)
    save(hud(), "main/HUD.png")
    save(radar(), "main/radar.png")
    save(cursor(), "main/cursor.png")
    save(overlay("GAME OVER", "YOUR SHIP IS LOST", rgb("#ff4a3a")), "main/gameover.png")
    save(overlay("VICTORY", "SECTOR CLEARED", rgb("#46ff8a")), "main/victory.png")
    save(pause_sign(), "main/paused.png")
    save(window_icon(), "main/icon.png")
    save(title_screen(), "main/titlescreen.png")
