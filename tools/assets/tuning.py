"""The tuning values of the game, written to gamedata/data. Sprite sizes are
derived from the same table, so what is drawn is what collides. The reasons
for each value are in docs/content.md."""

SHIP = dict(radius=18, mass=10, max_speed=0.65, thrust=0.015, rotation=0.005, reload=500)
MINE = dict(radius=30, mass=15, health=40)  # radius as drawn in effects/mine.png
HOOK = dict(radius=8, mass=2, speed=2.0, max_distance=340, links=10, reload=300)
NODE = dict(radius=10, mass=100)
PLANET_BASE_RADIUS = 100
SUN_BASE_RADIUS = 100
BLACKHOLE_BASE_RADIUS = 40

# kind: radius, mass, max speed (unused by the game), brake thrust beyond
# 3000 px, rotation speed (unused), reload ms, health
ENEMIES = {
    1: (16, 24, 0.3, 0.024, 0.03, 1200, 340),  # scout: one bullet
    2: (24, 30, 0.3, 0.03, 0.03, 1300, 320),   # twin gunship: two turret bullets
    3: (24, 110, 0.5, 0.1, 0.03, 1000, 650),   # ram with a sensor dome, unarmed
    4: (22, 25, 0.3, 0.025, 0.03, 800, 260),   # pinwheel: four bullets while spinning
    5: (24, 40, 0.3, 0.04, 0.03, 1600, 350),   # lightning caster
    6: (20, 24, 0.3, 0.024, 0.03, 1300, 450),  # shredder
    7: (26, 45, 0.3, 0.045, 0.03, 1500, 420),  # twin shredder
    8: (26, 50, 0.3, 0.05, 0.03, 2200, 450),   # rail lancer
    9: (22, 30, 0.3, 0.03, 0.03, 900, 300),    # chaos: random weapon
    10: (32, 220, 0.6, 0.2, 0.03, 1000, 1200),  # juggernaut ram, unarmed
    11: (18, 24, 0.4, 0.024, 0.03, 600, 200),  # interceptor: rapid bullets
    12: (40, 160, 0.3, 0.15, 0.03, 3200, 1500),  # dreadnought: BFG
}


def enemy_size(kind):
    """Side of the square enemy image: 2 * radius plus a 2-pixel margin."""
    return 2 * ENEMIES[kind][0] + 4


# Turret pivots (x, y in the enemy image) and the turret image sizes. Slot 0
# sits on kind 1, slots 1 and 2 on kind 2, slot 3 on kind 3.
def turret_slots():
    s1, s2, s3 = enemy_size(1), enemy_size(2), enemy_size(3)
    return [
        (1, s1 // 2 - 3, s1 // 2, 14),        # kind 1: on the spine, a little aft
        (2, s2 // 2 + 3, s2 // 2 - 12, 12),   # kind 2: port wing
        (2, s2 // 2 + 3, s2 // 2 + 12, 12),   # kind 2: starboard wing
        (3, s3 // 2 - 4, s3 // 2, 16),        # kind 3: sensor dome
    ]


def fmt(v):
    if isinstance(v, float):
        return ("%g" % v)
    return str(v)


def data_text():
    lines = []
    s = SHIP
    lines.append("ship %s %s %s %s %s %s" % tuple(fmt(v) for v in (
        s["radius"], s["mass"], s["max_speed"], s["thrust"], s["rotation"], s["reload"])))
    lines.append("mine %s %s %s" % (MINE["radius"], MINE["mass"], MINE["health"]))
    names = ["enemy1t", "enemy2t1", "enemy2t2", "enemy3t"]
    for i, (kind, tx, ty, size) in enumerate(turret_slots()):
        lines.append("%s %d %d sprites/turret%d.png" % (names[i], tx, ty, i + 1))
    for k in range(1, 13):
        r, m, vmax, thrust, rot, reload, health = ENEMIES[k]
        lines.append("enemy%d %s %s %s %s %s %d %s sprites/enemy%d.png" % (
            k, fmt(r), fmt(m), fmt(vmax), fmt(thrust), fmt(rot), reload, fmt(health), k))
    h = HOOK
    lines.append("hook %s %s %s %s %s %d sprites/hook.png" % (
        fmt(h["radius"]), fmt(h["mass"]), fmt(h["speed"]), fmt(h["max_distance"]), fmt(h["links"]),
        h["reload"]))
    lines.append("node %s %s 0 0 0 0 sprites/node.png" % (NODE["radius"], NODE["mass"]))
    lines.append("planet %d worldsprites/planet.png" % PLANET_BASE_RADIUS)
    lines.append("sun %d worldsprites/sun.png" % SUN_BASE_RADIUS)
    lines.append("blackhole %d" % BLACKHOLE_BASE_RADIUS)
    return "\n".join(lines) + "\n"
