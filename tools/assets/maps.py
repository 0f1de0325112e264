"""The campaign: seven ordinary maps, each followed by its boss map. Written
to gamedata/maps/ with the map list, after checking the layout rules: the
spawn is clear of bodies (300 px from their surface) and of enemies and
mines (600 px), nothing overlaps, everything lies inside the world. Design
notes per map are in docs/maps.md."""
import math

from . import tuning

MINE_RADIUS = 15.0  # the game's fixed collision radius of mines


def ring(cx, cy, r, n, phase=0.0):
    return [(cx + r * math.cos(phase + 2 * math.pi * i / n), cy + r * math.sin(phase + 2 * math.pi * i / n))
            for i in range(n)]


def around(cx, cy, d, degrees, size):
    """The point d px from (cx, cy) at a bearing in degrees (0 east, 90
    south), wrapped into a square world of the given side."""
    a = math.radians(degrees)
    return (round(cx + d * math.cos(a)) % size, round(cy + d * math.sin(a)) % size)


# Each map: world size, spawn, bodies (kind, x, y, mass, radius), enemies
# (kind, x, y) or (kind, x, y, vx, vy), mines (x, y).
CAMPAIGN = [
    # name, boss name, boss track
    ("first-light", "warden", 8),
    ("sunward", "furnace", 1),
    ("deep-well", "maelstrom", 9),
    ("minefield", "juggernaut", 8),
    ("crossfire", "lancers", 1),
    ("gauntlet", "dreadnought", 7),
    ("far-reaches", "singularity", 9),
]

MAPS = {
    # --- 1: hooks and a planet to swing around
    # The scouts wait 3150 px out, beyond the 3000 px within which enemies
    # come for the ship (and three times their firing range), one in each of
    # three directions: the player looks round, practises on the light
    # planet, and meets them one at a time when ready. A small sun is on the
    # screen from the start, off the way to any of them; at radius 55 rather
    # than 70 a scout in tow still meets it, and a player circling it slips
    # into it less often.
    "first-light": dict(
        world=(7000, 7000), spawn=(3500, 3500),
        bodies=[("planet", 4250, 3300, 6e10, 80), ("sun", 3060, 3440, 6e9, 55)],
        enemies=[(1, 5913, 1475), (1, 5525, 5913), (1, 1475, 5913)]),
    # The rams start 750 and 860 px out, backing away from the ship at
    # 3 px/ms: they turn and charge as the spring catches them and meet a ship
    # that does nothing at about 2.3 s, at the speed they met it with from a
    # standing start nearer in (a ram standing 2500 px out would cross the
    # screen at 1.4 px/ms). The gunship comes from 2800 px. The sun is on the
    # screen from the start, 420 px off: a ship that goes to wait beside it
    # for a ram's charge has no run-up to overshoot with.
    "warden": dict(
        world=(5600, 5600), spawn=(2800, 2800),
        bodies=[("planet", 3300, 3250, 2e11, 90), ("sun", 2500, 2500, 2e11, 60)],
        enemies=[(3, 2800, 2050, 0, -3), (3, 2100, 3300, -2.44, 1.74), (2, 5019, 1093)]),
    # --- 2: a sun to sling enemies into
    # Two scouts come from 2500 px, from the north and the north-west, and
    # the two twin gunships from 2800 px on either side of the sun: every
    # enemy comes for the ship at once, but the first shot is more than two
    # seconds away. Nothing starts behind the sun: an enemy there draws the
    # ship straight at the sun.
    "sunward": dict(
        world=(5400, 5400), spawn=(2700, 2700),
        bodies=[("sun", 2700, 3400, 1.2e11, 80)],
        enemies=[(1, 2700, 200), (1, 620, 1313), (2, 421, 4327), (2, 4979, 4327)]),
    # The pair of twin shredders waits together beyond 3000 px to the north;
    # a lone shredder comes first, from 2600 px to the north-west, past the
    # western sun.
    "furnace": dict(
        world=(7000, 7000), spawn=(3500, 3500),
        bodies=[("sun", 2980, 3500, 1.5e11, 70), ("sun", 4020, 3500, 1.5e11, 70)],
        enemies=[(7, 3150, 350), (7, 3850, 350), (6, 1660, 1660)]),
    # --- 3: a black hole that swallows and reels chains in
    # The enemies come from 2500-2600 px on the side away from the hole: the
    # pinwheels from the south-west and south-east, the interceptor from the
    # south and the scout from the west, so the fight starts well below the
    # hole and the hole is there to be used, not flown into on the way.
    "deep-well": dict(
        world=(5400, 5400), spawn=(2700, 2700),
        bodies=[("blackhole", 2700, 1850, 2e11, 30)],
        enemies=[(4, 932, 4468), (4, 4468, 4468), (11, 2700, 5300), (1, 100, 2700)]),
    # The casters start round the hole, two level with it to the sides and
    # one beyond it; their lightning reaches only about 500 px. The scout
    # comes from 2600 px below.
    "maelstrom": dict(
        world=(6000, 6000), spawn=(3000, 3000),
        bodies=[("blackhole", 3000, 2300, 3e11, 35)],
        enemies=[(5, 1950, 2550), (5, 4050, 2550), (5, 3000, 1600), (1, 3000, 5600)]),
    # --- 4: mines that home in on the ship, and on whatever is in the way
    # Here and on crossfire the worlds are large enough for
    # every armed enemy to start 2300 px or more from the ship: pulled in
    # from there, a light enemy comes within its 1000 px firing range after
    # about 1.5 s, and its first shot lands after 2 s, once the player has
    # had a look round. Only the far corner of a wrapped
    # world is that far away, so the enemies come in from the diagonals.
    "minefield": dict(
        world=(4000, 4000), spawn=(2000, 2000),
        bodies=[("planet", 2000, 2620, 2e11, 100), ("sun", 2950, 2950, 1.5e11, 70)],
        mines=ring(2000, 2000, 1100, 6, math.pi / 6) + [(1000, 1000), (3000, 1000)],
        enemies=[(6, *around(2000, 2000, 2400, 217, 4000)), (6, *around(2000, 2000, 2400, 307, 4000)),
                 (11, *around(2000, 2000, 2350, 233, 4000)), (6, *around(2000, 2000, 2400, 37, 4000))]),
    # The juggernaut is heavy enough to keep the sideways start it is given,
    # so it swings past the ship before it charges; the interceptor waits in
    # the far corner, also moving across the line to the ship. At rest the
    # juggernaut rams a ship that does nothing at 1.4 s, and the interceptor
    # shoots it at 1.6 s even from the far corner.
    "juggernaut": dict(
        world=(2400, 2400), spawn=(1200, 1200),
        bodies=[("sun", 1200, 300, 3e11, 90), ("planet", 300, 1900, 2.5e11, 90)],
        mines=ring(1200, 1200, 700, 6, 0.2),
        enemies=[(10, 1200, 2150, 0.9, 0.35), (11, 0, 0, -1.2, 1.2)]),
    # --- 5: enemies that hit each other: lightning, random weapons, guns
    "crossfire": dict(
        world=(4200, 4200), spawn=(2100, 2100),
        bodies=[("sun", 1500, 1500, 1.5e11, 80), ("planet", 3000, 3000, 1.5e11, 90)],
        enemies=[(5, *around(2100, 2100, 2550, 135, 4200)), (5, *around(2100, 2100, 2550, 315, 4200)),
                 (9, *around(2100, 2100, 2550, 127, 4200)), (9, *around(2100, 2100, 2550, 323, 4200)),
                 (2, *around(2100, 2100, 2550, 143, 4200))]),
    # The lancers' rails reach only about 100 px, so the three start 750-800
    # px out round the ship as before; the chaos ship, whose random weapon is
    # sometimes a bullet that flies 1000 px, waits 2450 px out in the far
    # corner of a larger world, so its first bullet cannot land within 2 s.
    "lancers": dict(
        world=(3600, 3600), spawn=(1800, 1800),
        bodies=[("sun", 1800, 2500, 1.5e11, 80), ("planet", 1000, 1100, 1.4e11, 80)],
        enemies=[(8, 1800, 1000), (8, 1050, 1700), (8, 2550, 1700), (9, *around(1800, 1800, 2450, 315, 3600))]),
    # --- 6: everything together
    # A light armed enemy anywhere in a world this small comes within its
    # firing range in under a second; the shredders wait beyond the black
    # hole, whose pull holds them back and keeps their first volley from the
    # ship (alone with the ship, one such shredder first hits it at 1.1 s
    # without the hole and 2.2 s with it). The rams start backing away from
    # the ship, so they turn and charge later.
    "gauntlet": dict(
        world=(3000, 3000), spawn=(1500, 1500),
        bodies=[("blackhole", 1500, 550, 4e11, 30), ("sun", 600, 2250, 2e11, 80),
                ("planet", 2400, 2150, 3e11, 100)],
        mines=[(900, 900), (2100, 900), (700, 1500), (2300, 1500), (1500, 2350), (1100, 2600)],
        enemies=[(7, 1300, 100), (7, 1700, 100), (8, 400, 1300), (8, 2600, 1300), (3, 1500, 2500, 0, 2),
                 (3, 1900, 2700, 0.5, 1.5)]),
    # The dreadnought fires as soon as it is within 1000 px, and one ball
    # costs the whole hull: it starts behind a planet, which takes its first
    # balls and gives the player cover.
    "dreadnought": dict(
        world=(3000, 3000), spawn=(1500, 2300),
        bodies=[("planet", 1500, 1650, 3e11, 110), ("sun", 700, 700, 2e11, 80)],
        enemies=[(12, 1500, 1000), (1, 800, 2200), (1, 2200, 2200), (1, 1500, 2950)]),
    # --- 7: a large world: enemies 3000 px or more from the ship wait at rest,
    # so the three far groups (north, west and round the far corner) are met
    # one at a time. The interceptor near the start waits 2300 px out, beyond
    # twice its firing range, and no juggernaut waits at the rim: from
    # 3000 px one charges at up to 2 px/ms.
    "far-reaches": dict(
        world=(7000, 7000), spawn=(3500, 3500),
        bodies=[("planet", 3500, 4300, 3e11, 100),
                ("sun", 3500, 650, 3e11, 90), ("planet", 4500, 500, 2e11, 80),
                ("sun", 650, 3500, 3e11, 90),
                ("blackhole", 6650, 6650, 4e11, 35)],
        # mines out of reach of the pull would only fall into the nearest
        # body, so the mines are all near the start
        mines=ring(3500, 3500, 1300, 4, 0.5),
        enemies=[(11, *around(3500, 3500, 2300, 270, 7000)),
                 (5, 3500, 250), (2, 3500, 6800),
                 (4, 250, 3500), (2, 6800, 3500),
                 (7, 150, 150), (9, 500, 6200)]),
    "singularity": dict(
        world=(3000, 3000), spawn=(1500, 2300),
        bodies=[("planet", 1500, 1650, 2.5e11, 110), ("blackhole", 2100, 1250, 5e11, 40)],
        enemies=[(12, 1500, 1000), (10, 850, 2550, 0.35, 0.9), (10, 2150, 2550, 0.35, -0.9)]),
}


def torus_delta(a, b, size):
    d = (b - a) % size
    return d - size if d > size / 2 else d


def check(name, m):
    W, H = m["world"]
    sx, sy = m["spawn"]
    objs = []
    for kind, x, y, mass, r in m["bodies"]:
        objs.append(("body", x, y, r))
    for e in m["enemies"]:
        objs.append(("enemy", e[1], e[2], tuning.ENEMIES[e[0]][0]))
    for x, y in m.get("mines", []):
        objs.append(("mine", x, y, MINE_RADIUS))
    problems = []
    for what, x, y, r in objs:
        if not (0 <= x < W and 0 <= y < H):
            problems.append("%s at %g,%g outside the world" % (what, x, y))
        d = math.hypot(torus_delta(sx, x, W), torus_delta(sy, y, H))
        if what == "body" and d - r < 300:
            problems.append("body at %g,%g within 300 px of the spawn" % (x, y))
        if what != "body" and d < 600:
            problems.append("%s at %g,%g only %d px from the spawn" % (what, x, y, d))
    for i in range(len(objs)):
        for j in range(i + 1, len(objs)):
            a, b = objs[i], objs[j]
            d = math.hypot(torus_delta(a[1], b[1], W), torus_delta(a[2], b[2], H))
            if d < a[3] + b[3] + 30:
                problems.append("%s at %g,%g and %s at %g,%g overlap" % (a[0], a[1], a[2], b[0], b[1], b[2]))
    if problems:
        raise ValueError("map %s: %s" % (name, "; ".join(problems)))


def map_text(name):
    m = MAPS[name]
    check(name, m)
    W, H = m["world"]
    sx, sy = m["spawn"]
    lines = ["world %d %d" % (W, H), "spawn %d %d 0 0" % (sx, sy)]
    for kind, x, y, mass, r in m["bodies"]:
        lines.append("%s %d %d %s %d" % (kind, x, y, ("%g" % mass).replace("e+", "e"), r))
    for x, y in m.get("mines", []):
        lines.append("mine %d %d" % (round(x), round(y)))
    for e in m["enemies"]:
        k, x, y = e[:3]
        vx, vy = (e[3], e[4]) if len(e) > 3 else (0, 0)
        # every enemy starts facing the spawn
        angle = math.atan2(torus_delta(y, sy, H), torus_delta(x, sx, W))
        lines.append("enemy%d %d %d %g %g %.3f" % (k, x, y, vx, vy, angle))
    return "\n".join(lines) + "\n"


def maplist_text():
    lines = ["%d" % len(CAMPAIGN)]
    for name, boss, track in CAMPAIGN:
        lines.append("%s %s %d" % (name, boss, track))
    return "\n".join(lines) + "\n"


def write_all(path):
    for name in MAPS:
        with open(path("maps/" + name), "w") as f:
            f.write(map_text(name))
    with open(path("maps/maplist"), "w") as f:
        f.write(maplist_text())
