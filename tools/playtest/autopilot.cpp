// The autopilot: a player who plays the game's way. It keeps clear of suns,
// black holes, planets, swarms and shots it can see coming; hooks the nearest
// enemy (with a person's reaction time, the dreadnought first); circles a
// sun or black hole with it in tow, so that the enemy trails inside the
// circle into the body; keeps its free hook thrown down the chain
// of a dreadnought in tow, to take its balls; ties two held enemies together
// when there is nothing to sling them into; lets go of bodies it caught by
// chance; and when a mine follows it, runs through the enemies so the mine
// meets them. Rams and juggernauts, too heavy to sling, are lured instead:
// it waits beside a sun or black hole for their charge, and steps aside
// from anything charging at it.
// It sees only the View and acts only through keys and the mouse.
#include <algorithm>
#include <cmath>
#include <random>

#include "content/tuning_file.h"
#include "playtest/braking.h"
#include "core/object.h"
#include "playtest/human.h"
#include "playtest/policy.h"

namespace {

const float PI_F = 3.14159265f;
// Tuned on the playtest table (10 seeds a map and ship):
// how much wider ship 2, the slowest to answer, circles a body in a crowd;
const float CROWDED_ORBIT_EXTRA = 60.0f;
const int CROWD = 4;  // enemies within 400 px
// how far outside a sun the ship waits while luring a heavy one, and how
// much further out from a black hole, whose pull grows much faster;
const float LURE_GAP = 170.0f;
const float LURE_HOLE_EXTRA = 160.0f;
// how long (frames) each spell of luring and of towing lasts;
const int LURE_FRAMES = 700;
// within what distance ship 0 keeps crossing the dreadnought's line;
const float DREADNOUGHT_RANGE = 900.0f;
// and how far off the ship keeps the mines it sees: with the reflexes of a
// program, and with a person's reaction time (see act()).
const float MINE_KEEP = 140.0f;
const float LATE_MINE_KEEP = 400.0f;

struct Vec {
    float x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, float k) {
    return {a.x * k, a.y * k};
}
float length(Vec a) {
    return std::hypot(a.x, a.y);
}
Vec unit(Vec a) {
    const float l = length(a);
    return l > 1e-6f ? a * (1.0f / l) : Vec{};
}
Vec perpendicular(Vec a) {
    return {-a.y, a.x};
}
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
Vec pos(const Seen& s) {
    return {s.x, s.y};
}
// The rams (ram, juggernaut): big unarmed hulls that charge the ship.
bool ramKind(int kind) {
    return kind == 3 || kind == 10;
}
// Heavy on a chain: the rams and the dreadnought.
bool heavyKind(int kind) {
    return ramKind(kind) || kind == 12;
}
Vec vel(const Seen& s) {
    return {s.vx, s.vy};
}

// How far short of a thing the Mule means to be able to stop; negative for
// things it does not mind. Planets too: off the screen a sun is the same
// green dot as a planet, and a planet met at speed hurts as well. A chain
// node weighs ten ships: one met at speed breaks the hull. Its own chains'
// nodes (held) trail behind it and are not flown into.
float stopShortOf(const Seen& s) {
    switch (s.type) {
        case TYPE_BLACK_HOLE:
            return 220.0f;
        case TYPE_SUN:
        case TYPE_PLANET:
            return 120.0f;
        case TYPE_NODE:
            return s.held ? -1.0f : 30.0f;
        default:
            return -1.0f;
    }
}

// A push of 1.5 top speed off the line of a thing that will pass within
// margin of the ship's edge within withinMs; zero otherwise.
Vec dodge(Vec ship, Vec shipV, const Seen& s, float withinMs, float margin) {
    const Vec r = pos(s) - ship;
    const Vec v = vel(s) - shipV;
    const float vv = dot(v, v);
    if (vv < 1e-6f) return {};
    const float t = -dot(r, v) / vv;
    if (t < 0 || t > withinMs) return {};
    const Vec miss = r + v * t;
    if (length(miss) >= s.radius + shipRadius + margin) return {};
    const Vec side = length(miss) > 1 ? miss * -1.0f : perpendicular(v);
    return unit(side) * (1.5f * shipMaxSpeed);
}

class Idle : public Policy {
public:
    void act(const View&, int, Hands&) override {}
};

class Autopilot : public Policy {
public:
    // cautionMs: how much later than it sees them the player can answer
    // dangers; the margins kept from suns and black holes grow by half the
    // way covered in that time at top speed, and it looks that much further
    // ahead for a fall into one.
    Autopilot(unsigned seed, float cautionMs) : rng(seed), cautionMs(cautionMs) {}
    void act(const View& view, int shipChoice, Hands& hands) override;

private:
    void steer(const View& view, int shipChoice, Vec desired, Hands& hands);
    void aimAt(const View& view, Vec target, Hands& hands);
    void turnToward(const View& view, int shipChoice, Vec direction, Hands& hands);
    Vec keepStoppable(const View& view, Vec desired, bool& tooFast) const;
    // The judgement a practised pilot of the Mule brings: only with a
    // person's reaction time, whose delay it allows for.
    bool muleJudgement(int shipChoice) const { return shipChoice == 1 && cautionMs > 0; }
    // A left click (a hook thrown) at most every 20 frames, a right click
    // (let go) at most every 10: a click must land before the next.
    void throwHook(Hands& hands) {
        if (frame - lastLeftClick <= 20) return;
        hands.leftClick = true;
        lastLeftClick = frame;
    }
    void letGo(Hands& hands) {
        if (frame - lastRightClick <= 10) return;
        hands.rightClick = true;
        lastRightClick = frame;
    }
    std::mt19937 rng;
    float cautionMs;
    int frame = 0;
    int lastLeftClick = -1000;
    int lastRightClick = -1000;
    const void* towed = nullptr;
    int towStart = 0;
};

void Autopilot::aimAt(const View& view, Vec target, Hands& hands) {
    hands.pointerX = static_cast<int>(400 + (target.x - view.shipX));
    hands.pointerY = static_cast<int>(300 + (target.y - view.shipY));
    hands.moved = true;
}

// Where a hook launched now meets a thing moving at its present velocity.
Vec leadPoint(const View& view, const Seen& s) {
    const Vec ship{view.shipX, view.shipY};
    const Vec relative = vel(s) - Vec{view.shipVx, view.shipVy};
    Vec aim = pos(s);
    for (int i = 0; i < 3; i++) {
        const float t = length(aim - ship) / grapSpeed;
        aim = pos(s) + relative * t;
    }
    return aim;
}

void Autopilot::act(const View& view, int shipChoice, Hands& hands) {
    frame++;
    const Vec ship{view.shipX, view.shipY};
    const Vec shipV{view.shipVx, view.shipVy};
    const float top = shipMaxSpeed;
    const float safety = 0.5f * top * cautionMs;
    std::vector<const Seen*> enemies, held, bodies, mines, shots;
    for (const Seen& s : view.things) {
        if (s.type == TYPE_ENEMY) {
            enemies.push_back(&s);
            if (s.held) held.push_back(&s);
        } else if (s.type == TYPE_SUN || s.type == TYPE_BLACK_HOLE || s.type == TYPE_PLANET) {
            bodies.push_back(&s);
        } else if (s.type == TYPE_MINE) {
            mines.push_back(&s);
        } else if (s.type >= TYPE_BULLET && s.type <= TYPE_BFG && s.onScreen) {
            shots.push_back(&s);
        }
    }
    const bool hookHome = view.leftHookHome || view.rightHookHome;
    bool heldOther = false;
    for (const Seen& s : view.things) {
        // A chain node caught by a home hook is kept: letting it go would
        // only hang another node on it.
        if (s.held && s.type != TYPE_ENEMY && s.type != TYPE_NODE) heldOther = true;
    }
    auto nearest = [&](const std::vector<const Seen*>& list, auto accept) -> const Seen* {
        const Seen* best = nullptr;
        for (const Seen* s : list) {
            if (!accept(*s)) continue;
            if (!best || length(pos(*s) - ship) < length(pos(*best) - ship)) best = s;
        }
        return best;
    };
    // The body to sling into: a sun or a black hole first, else a planet.
    const Seen* killer = nearest(bodies, [](const Seen& s) { return s.type != TYPE_PLANET; });
    if (!killer || length(pos(*killer) - ship) > 2500)
        killer = nearest(bodies, [](const Seen& s) { return s.type == TYPE_PLANET; });

    // Heavy ones are lured into a body for a while, then towed for a while,
    // as long as neither way kills them.
    const bool lurePhase = (frame / LURE_FRAMES) % 2 == 0;
    Vec desired;
    if (view.heldCount >= 2) {
        // Both hooks hold: tie the two together and leave them to each other.
        letGo(hands);
    } else if (heldOther) {
        // Caught a body by chance: let it go. The chain stays on the body and
        // ends in a heavy node put just outside the hull toward it; ships 1
        // and 2 carry their turret behind the centre, where a hook at home
        // would catch that node at once and slam it into the hull on a short
        // chain. So they first turn to face the body (a black hole is let go
        // at once: it reels the ship in).
        const Seen* body = nullptr;
        for (const Seen& s : view.things) {
            if (s.held && s.type != TYPE_ENEMY && s.type != TYPE_NODE) body = &s;
        }
        bool facing = true;
        if (shipChoice != 0 && body && body->type != TYPE_BLACK_HOLE) {
            const Vec to = pos(*body) - ship;
            const float diff = wrapAngle(std::atan2(to.y, to.x) - view.shipAngle);
            facing = std::fabs(diff) < 0.9f;
            if (!facing) turnToward(view, shipChoice, to, hands);
        }
        if (facing) letGo(hands);
        if (!facing) return;
    } else if (!held.empty()) {
        const Seen& e = *held.front();
        if (e.kind == 12) {
            // The dreadnought in tow fires its balls down the chain at the
            // ship, from too near to dodge. A hook cannot die and takes a
            // ball: keep the free one thrown along the chain.
            aimAt(view, pos(e), hands);
            if (hookHome) throwHook(hands);
        }
        if (e.id != towed) {
            towed = e.id;
            towStart = frame;
        }
        // A tow that has circled for long without a kill turns into a tie.
        const bool circling = frame - towStart < 900;
        int crowd = 0;
        for (const Seen* o : enemies) {
            if (length(pos(*o) - ship) < 400) crowd++;
        }
        // A heavy one swings wide of the body on its chain; after a while
        // let it go and lure it in instead (below).
        if (ramKind(e.kind) && lurePhase && frame - towStart > 600 && killer &&
            killer->type != TYPE_PLANET && length(pos(*killer) - ship) < 1500) {
            letGo(hands);
        }
        if (circling && killer && killer->type != TYPE_PLANET &&
            length(pos(*killer) - ship) < 2500) {
            // Circle the sun or black hole just outside its reach: the enemy
            // on the chain trails inside the circle and meets the body.
            const Vec out = ship - pos(*killer);
            const float d = length(out);
            // A heavy one (the big hulls of rams, juggernauts and the
            // dreadnought) swings the ship outward on the chain: a wider circle.
            const bool heavy = heavyKind(e.kind);
            const float orbit = killer->radius + safety +
                                (killer->type == TYPE_BLACK_HOLE ? 230.0f : 170.0f) +
                                (heavy                               ? 80.0f
                                 : shipChoice == 2 && crowd >= CROWD ? CROWDED_ORBIT_EXTRA
                                                                     : 0.0f);
            float turn = out.x * view.shipVy - out.y * view.shipVx;  // keep the present sense
            if (turn == 0) turn = 1;
            const Vec tangent = unit(perpendicular(out)) * (turn > 0 ? 1.0f : -1.0f);
            const float radial = std::max(-1.0f, std::min(1.0f, (orbit - d) / 150.0f));
            desired = tangent * top + unit(out) * (radial * top);
        } else {
            // Nothing to sling into: hook a second enemy to tie to the first.
            // Never one already tied: chains stacked on the same two bodies
            // add their damping, and past a few the pair swings ever harder.
            const Seen* other =
                nearest(enemies, [&](const Seen& s) { return !s.held && !s.tethered; });
            if (other) {
                const Vec to = pos(*other) - ship;
                desired = length(to) > 260 ? unit(to) * top : unit(perpendicular(to)) * top;
                aimAt(view, leadPoint(view, *other), hands);
                if (length(to) < 0.85f * grapMaxDistance && hookHome) throwHook(hands);
            } else if (killer) {
                // The last one, with a planet about: swing it round the planet.
                const Vec out = ship - pos(*killer);
                const float orbit = killer->radius + 140.0f;
                const Vec tangent = unit(perpendicular(out));
                const float radial =
                    std::max(-1.0f, std::min(1.0f, (orbit - length(out)) / 150.0f));
                desired = tangent * top + unit(out) * (radial * top);
            }
        }
    } else {
        const Seen* target = nearest(enemies, [](const Seen& s) { return !s.tethered; });
        if (!target) target = nearest(enemies, [](const Seen&) { return true; });
        // An escort in tow slows the ship while the dreadnought closes in
        // and fires from nearer than a person can dodge. With a person's
        // reaction time, go for the dreadnought first: in tow, the free hook
        // takes its balls (above), and its balls that miss break its escorts.
        if (cautionMs > 0) {
            const Seen* dreadnought = nearest(enemies, [](const Seen& s) { return s.kind == 12; });
            if (dreadnought) target = dreadnought;
        }
        if (target) {
            const Vec to = pos(*target) - ship;
            const float d = length(to);
            // Heavy rams (their big hulls show it) are hooked from the edge
            // of the hook's reach, never met head on.
            const bool heavy = heavyKind(target->kind);
            // Ship 0 only moves at full speed or stops: it does not hover
            // beside a black hole, where one slip is the end.
            const bool lure = ramKind(target->kind) && lurePhase && killer &&
                              killer->type != TYPE_PLANET &&
                              !(shipChoice == 0 && killer->type == TYPE_BLACK_HOLE) &&
                              length(pos(*killer) - ship) < 1800;
            if (lure) {
                // It charges at the ship and circles it: hold still on a ring
                // just outside a sun or black hole, so that its swings cross the body.
                const Vec spot =
                    pos(*killer) + unit(ship - pos(*killer)) *
                                       (killer->radius + LURE_GAP +
                                        (killer->type == TYPE_BLACK_HOLE ? LURE_HOLE_EXTRA : 0.0f));
                const Vec go = spot - ship;
                desired = unit(go) * (top * std::min(1.0f, length(go) / 200.0f));
            } else if (heavy && d < 300) {
                desired = unit(to) * (-top);
            } else if (d > 280) {
                desired = unit(to) * (heavy ? 0.5f * top : top);
            } else if (d < 170) {
                desired = unit(to) * (-top);
            } else {
                desired = unit(perpendicular(to)) * (0.6f * top);
            }
            const Vec aim = leadPoint(view, *target);
            aimAt(view, aim, hands);
            if (!lure && length(aim - ship) < 0.9f * grapMaxDistance && hookHome) throwHook(hands);
        } else if (!view.farEnemyBearings.empty()) {
            const float b = view.farEnemyBearings.front();
            desired = Vec{std::cos(b), std::sin(b)} * top;
        }
        // A mine on our tail: run through the crowd so it meets them first.
        const Seen* mine = nearest(mines, [](const Seen&) { return true; });
        if (mine && length(pos(*mine) - ship) < 350 && enemies.size() >= 2) {
            Vec centre;
            for (const Seen* s : enemies) centre = centre + pos(*s);
            centre = centre * (1.0f / enemies.size());
            if (length(centre - ship) > 150) desired = unit(centre - ship) * top;
        }
    }

    // Keep clear: bodies, swarms, mines and shots that come our way.
    Vec avoid;
    for (const Seen* b : bodies) {
        const Vec away = ship - pos(*b);
        const float d = length(away);
        // Closer in while circling with an enemy in tow.
        const float margin = b->radius + (b->type == TYPE_PLANET ? 0.0f : safety) +
                             (b->type == TYPE_PLANET ? 100.0f
                                          : held.empty()         ? 260.0f
                                          : b->type == TYPE_SUN  ? 110.0f
                                                                 : 170.0f);
        if (d < margin) avoid = avoid + unit(away) * (2.0f * top * (margin - d) / 120.0f);
        // Falling toward a sun or black hole: where will the ship be in
        // 0.8 s at its present speed toward it? Turn out in time.
        if (b->type != TYPE_PLANET && d > 1) {
            const float inward = -dot(shipV, unit(away));
            const float ahead = d - std::max(0.0f, inward) * (800.0f + cautionMs);
            const float keep = b->radius + 120.0f;
            if (inward > 0 && ahead < keep)
                avoid = avoid + unit(away) * (2.0f * top * std::min(1.5f, (keep - ahead) / 150.0f));
        }
    }
    int close = 0;
    for (const Seen* e : enemies) {
        if (e->held) continue;
        const Vec away = ship - pos(*e);
        const float d = length(away);
        // Two tied together sweep the chain between them: the Mule gives
        // them the room it gives a ram.
        const bool sweeps = e->tethered && muleJudgement(shipChoice);
        const float keep = ramKind(e->kind) || sweeps ? 260.0f : 150.0f;
        if (d < keep) {
            avoid = avoid + unit(away) * (top * (keep - d) / 100.0f);
            close++;
        }
        // One coming at us fast (a ram or juggernaut charging): step aside
        // from its line, as from a shot.
        const Vec r = pos(*e) - ship;
        const Vec v = vel(*e) - shipV;
        const float vv = dot(v, v);
        if (vv > 0.35f * 0.35f) {
            const float t = -dot(r, v) / vv;
            const Vec miss = r + v * t;
            if (t > 0 && t < 900 && length(miss) < e->radius + 70) {
                const Vec side = length(miss) > 1 ? miss * -1.0f : perpendicular(v);
                avoid = avoid + unit(side) * (1.5f * top);
            }
        }
    }
    for (const Seen& n : view.things) {
        // A free chain node weighs 100: keep it off the hull.
        if (n.type != TYPE_NODE || n.held) continue;
        const Vec away = ship - pos(n);
        // The Mule, slow to turn away, keeps further off.
        const float keep = muleJudgement(shipChoice) ? 200.0f : 120.0f;
        if (length(away) < keep) avoid = avoid + unit(away) * top;
        // The Mule cannot stop short of one in time: it steps off the line
        // of any node it closes on, as from a shot, a second ahead.
        if (muleJudgement(shipChoice)) avoid = avoid + dodge(ship, shipV, n, 1000.0f, 50.0f);
    }
    // A mine homes in at about half a pixel per ms from 1000 px out. Seen a
    // quarter second late, by a ship that may need over half a second to
    // turn away (the Kestrel), one 140 px off is on the hull before the ship
    // is under way.
    const float mineKeep = cautionMs > 0 ? LATE_MINE_KEEP : MINE_KEEP;
    for (const Seen* m : mines) {
        const Vec away = ship - pos(*m);
        if (length(away) < mineKeep) avoid = avoid + unit(away) * top;
    }
    for (const Seen* s : shots) {
        // Closest approach within the next half second.
        const Vec r = pos(*s) - ship;
        const Vec v = vel(*s) - shipV;
        const float vv = dot(v, v);
        if (vv < 1e-6f) continue;
        const float t = -dot(r, v) / vv;
        if (t < 0 || t > 500) continue;
        const Vec miss = r + v * t;
        if (length(miss) < s->radius + 45) {  // the ship's radius and a margin
            const Vec side = length(miss) > 1 ? miss * -1.0f : perpendicular(v);
            avoid = avoid + unit(side) * (1.5f * top);
        }
    }
    for (const Seen* e : enemies) {
        // The dreadnought's ball flies where the ship is: never sit on its
        // line, cross it.
        if (e->kind != 12 || e->held || shipChoice != 0) continue;
        const Vec line = ship - pos(*e);
        if (length(line) > DREADNOUGHT_RANGE) continue;
        const Vec across = unit(perpendicular(line));
        const float sense = dot(shipV, across) >= 0 ? 1.0f : -1.0f;
        avoid = avoid + across * (sense * top);
    }
    if (close >= 3) avoid = avoid * 1.5f;
    desired = desired + avoid;
    if (muleJudgement(shipChoice)) {
        bool tooFast = false;
        desired = keepStoppable(view, desired, tooFast);
        // Closing on a body faster than it can stop, with something on the
        // chain: that is what drags it in. Let go.
        if (tooFast && view.heldCount > 0) letGo(hands);
    }
    if (length(desired) > top) desired = unit(desired) * top;
    steer(view, shipChoice, desired, hands);
}

// The Mule brakes only nose first: before it can stop its closing on a body
// or a chain node it must turn round, up to half a turn, then thrust back. A
// practised pilot keeps the closing speed that this still stops in time: the
// wanted velocity closes no faster, and a ship already closing faster is
// turned straight out (tooFast tells so when its nose is out already and
// still it closes: something on the chain drags it).
Vec Autopilot::keepStoppable(const View& view, Vec desired, bool& tooFast) const {
    const Vec ship{view.shipX, view.shipY};
    const Vec shipV{view.shipVx, view.shipVy};
    const float accel = shipMaxThrust / shipMass;
    for (const Seen& s : view.things) {
        const float keep = stopShortOf(s);
        if (keep < 0) continue;
        const Vec out = unit(ship - pos(s));
        const float gap = length(ship - pos(s)) - s.radius - shipRadius - keep;
        const float turn = wrapAngle(std::atan2(out.y, out.x) - view.shipAngle);
        // With the nose in, the keys seen late may still be thrusting it in:
        // what it could gain in the reaction time is kept in hand.
        const float noseIn = std::max(0.0f, -std::cos(turn));
        const float limit = stoppableClosingSpeed(
            gap, cautionMs, std::fabs(turn) / shipRotationSpeed, accel) - noseIn * accel * cautionMs;
        // A node moves: what counts is how fast the two close.
        const float closing = -dot(shipV - vel(s), out);
        if (closing > limit) {
            // Too fast already: all the thrust goes outward. With the nose
            // already out, it is not the ship's own thrust that carries it
            // into a body.
            desired = out * shipMaxSpeed;
            if (std::fabs(turn) < PI_F / 2 && s.type != TYPE_NODE) tooFast = true;
            continue;
        }
        const float wanted = -dot(desired - vel(s), out);
        if (wanted > limit) desired = desired + out * (wanted - limit);
    }
    return desired;
}

void pressToward(Vec v, Hands& hands);

// Keys that turn the ship to face direction without thrusting much: ship 1
// turns to the pressed direction (and thrusts once within a right angle, so
// only a tap), ship 2 turns on Left and Right.
void Autopilot::turnToward(const View& view, int shipChoice, Vec direction, Hands& hands) {
    if (muleJudgement(shipChoice)) {
        const float a = turningPress(view.shipAngle, std::atan2(direction.y, direction.x));
        pressToward(Vec{std::cos(a), std::sin(a)}, hands);
        return;
    }
    if (shipChoice == 1) {
        if (frame % 2 == 0) pressToward(direction, hands);
        return;
    }
    const float diff = wrapAngle(std::atan2(direction.y, direction.x) - view.shipAngle);
    hands.keys[diff > 0 ? SDLK_RIGHT : SDLK_LEFT] = true;
}

// Keys that press toward the eight-way direction nearest to v.
void pressToward(Vec v, Hands& hands) {
    const float a = std::atan2(v.y, v.x);
    const int octant = (static_cast<int>(std::lround(a / (PI_F / 4))) + 8) % 8;
    const bool right = octant == 0 || octant == 1 || octant == 7;
    const bool down = octant == 1 || octant == 2 || octant == 3;
    const bool left = octant == 3 || octant == 4 || octant == 5;
    const bool up = octant == 5 || octant == 6 || octant == 7;
    hands.keys[SDLK_RIGHT] = right;
    hands.keys[SDLK_DOWN] = down;
    hands.keys[SDLK_LEFT] = left;
    hands.keys[SDLK_UP] = up;
}

void Autopilot::steer(const View& view, int shipChoice, Vec desired, Hands& hands) {
    const Vec shipV{view.shipVx, view.shipVy};
    const float top = shipMaxSpeed;
    if (shipChoice == 0) {
        // The ship seeks the pressed direction's full speed, or stops.
        if (length(desired) > 0.2f * top) pressToward(desired, hands);
        return;
    }
    const Vec error = desired - shipV;
    if (length(error) < 0.06f * top) return;
    if (shipChoice == 1) {
        // It turns to the pressed direction and thrusts once facing within a right angle.
        pressToward(error, hands);
        return;
    }
    // Ship 2: turn, thrust when facing the need, strafe when it lies abeam.
    const float diff = wrapAngle(std::atan2(error.y, error.x) - view.shipAngle);
    if (diff > 0.1f) {
        hands.keys[SDLK_RIGHT] = true;
    } else if (diff < -0.1f) {
        hands.keys[SDLK_LEFT] = true;
    }
    if (std::fabs(diff) < 0.6f) hands.keys[SDLK_UP] = true;
    if (std::fabs(diff - PI_F / 2) < 0.7f) hands.keys[SDLK_e] = true;
    if (std::fabs(diff + PI_F / 2) < 0.7f) hands.keys[SDLK_q] = true;
}

}  // namespace

std::unique_ptr<Policy> makeCautiousAutopilot(unsigned seed, float cautionMs) {
    return std::unique_ptr<Policy>(new Autopilot(seed, cautionMs));
}

std::unique_ptr<Policy> makePolicy(const std::string& name, unsigned seed) {
    if (name == "idle") return std::unique_ptr<Policy>(new Idle());
    if (name == "autopilot") return std::unique_ptr<Policy>(new Autopilot(seed, 0.0f));
    if (name == "human") return makeHumanPolicy(seed, HumanLimits{});
    return nullptr;
}
