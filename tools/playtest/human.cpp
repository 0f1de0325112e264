#include "playtest/human.h"

#include <cmath>
#include <cstring>

#include "core/object.h"

const View* DelayLine::push(const View& now) {
    views.push_back(now);
    const float seenAt = now.timeMs - delayMs;
    // Keep the newest view old enough and everything after it.
    while (views.size() >= 2 && views[1].timeMs <= seenAt) views.pop_front();
    return views.front().timeMs <= seenAt ? &views.front() : nullptr;
}

int radarMark(int type) {
    switch (type) {
        case TYPE_PLANET:
        case TYPE_SUN:
            return 0;
        case TYPE_BLACK_HOLE:
            return 1;
        case TYPE_ENEMY:
            return 2;
        default:
            return 3;  // mines and chain nodes
    }
}

// A radar dot stands for everything within its pixel: the centre of the
// pixel is the best guess.
static float toRadarCell(float d) {
    return (std::floor(d / RADAR_CELL) + 0.5f) * RADAR_CELL;
}

View RadarEye::see(const View& exact) {
    View v = exact;
    v.things.clear();
    std::map<const void*, Track> kept;
    for (const Seen& s : exact.things) {
        Track track;
        auto old = tracks.find(s.id);
        // A dot of another colour is another thing at a reused address.
        if (old != tracks.end() && radarMark(old->second.type) == radarMark(s.type))
            track = old->second;
        if (s.onScreen) {
            track.known = true;
            track.type = s.type;
            track.kind = s.kind;
            track.radius = s.radius;
            track.dots.clear();
            v.things.push_back(s);
            kept[s.id] = track;
            continue;
        }
        Seen dot = s;
        const float rx = toRadarCell(s.x - exact.shipX);
        const float ry = toRadarCell(s.y - exact.shipY);
        dot.x = exact.shipX + rx;
        dot.y = exact.shipY + ry;
        dot.tethered = false;  // a chain between two dots is not drawn
        if (track.known) {
            dot.type = track.type;
            dot.kind = track.kind;
            dot.radius = track.radius;
        } else {
            const int mark = radarMark(s.type);
            dot.type = mark == 0 ? TYPE_PLANET : mark == 3 ? TYPE_MINE : s.type;
            dot.kind = 0;
            // The radar shows no size; guess from the dot.
            dot.radius = mark == 0 || mark == 1 ? 3 * RADAR_CELL : mark == 2 ? RADAR_CELL : 8.0f;
            track.type = s.type;
        }
        // The dot's velocity: how far it moved over the last stretch, plus
        // the ship's own (the radar is centred on the ship).
        track.dots.push_back({exact.timeMs, {rx, ry}});
        while (track.dots.size() >= 2 &&
               track.dots[1].first <= exact.timeMs - RADAR_VELOCITY_SPAN_MS)
            track.dots.pop_front();
        const float span = exact.timeMs - track.dots.front().first;
        if (span >= RADAR_VELOCITY_SPAN_MS / 2) {
            dot.vx = exact.shipVx + (rx - track.dots.front().second.first) / span;
            dot.vy = exact.shipVy + (ry - track.dots.front().second.second) / span;
        } else {
            dot.vx = exact.shipVx;
            dot.vy = exact.shipVy;
        }
        v.things.push_back(dot);
        kept[s.id] = track;
    }
    tracks.swap(kept);
    return v;
}

void extrapolate(View& view, float ms) {
    view.shipX += view.shipVx * ms;
    view.shipY += view.shipVy * ms;
    for (Seen& s : view.things) {
        s.x += s.vx * ms;
        s.y += s.vy * ms;
    }
    view.timeMs += ms;
}

void AimNoise::apply(Hands& hands) {
    if (!hands.moved) return;
    hands.pointerX += static_cast<int>(std::lround(error(rng)));
    hands.pointerY += static_cast<int>(std::lround(error(rng)));
}

void RateLimiter::filter(Hands& hands, float nowMs) {
    while (!changes.empty() && changes.front() <= nowMs - 1000.0f) changes.pop_front();
    if (hands.leftClick || hands.rightClick || memcmp(hands.keys, wished, sizeof wished) != 0)
        asked++;
    memcpy(wished, hands.keys, sizeof wished);
    pendingLeft = pendingLeft || hands.leftClick;
    pendingRight = pendingRight || hands.rightClick;
    bool keysChange = false;
    for (int k = 0; k < SDLK_LAST; k++) {
        if (hands.keys[k] != held[k]) keysChange = true;
    }
    const bool wants = keysChange || pendingLeft || pendingRight;
    if (wants && static_cast<int>(changes.size()) < perSecond) {
        changes.push_back(nowMs);
        made++;
        memcpy(held, hands.keys, sizeof held);
        hands.leftClick = pendingLeft;
        hands.rightClick = pendingRight;
        pendingLeft = pendingRight = false;
        return;
    }
    memcpy(hands.keys, held, sizeof held);
    hands.leftClick = false;
    hands.rightClick = false;
}

namespace {

class Human : public Policy {
public:
    Human(unsigned seed, const HumanLimits& limits)
        : limits(limits),
          skill(makeCautiousAutopilot(seed, limits.delay ? REACTION_MS : 0.0f)),
          delay(REACTION_MS),
          aim(seed * 2654435761u + 1u),
          rate(CHANGES_PER_SECOND) {}

    void act(const View& now, int ship, Hands& hands) override {
        View seen = limits.radar ? radar.see(now) : now;
        if (limits.delay) {
            const View* late = delay.push(seen);
            if (!late) {  // nothing seen yet: hands still
                own.record(now.timeMs, hands);
                return;
            }
            seen = *late;
            View ownShip = seen;
            extrapolate(seen, now.timeMs - seen.timeMs);
            // Only the Kestrel's judgement gains from it. The Mule's reasons
            // about the late-seen ship and the thrust it may have added since
            // (playtest/braking.h); the Halo tows with all its thrust, and a
            // tow, which the keys cannot tell, moves it more than they do
            // (docs/maps.md, "Knowing its own keys", has the figures).
            if (limits.ownKeys && ship == 2) {
                own.carryForward(ownShip, now.timeMs, ship);
                seen.shipX = ownShip.shipX;
                seen.shipY = ownShip.shipY;
                seen.shipVx = ownShip.shipVx;
                seen.shipVy = ownShip.shipVy;
                seen.shipAngle = ownShip.shipAngle;
            }
        }
        skill->act(seen, ship, hands);
        if (limits.aimNoise) aim.apply(hands);
        if (limits.rateLimit) rate.filter(hands, now.timeMs);
        own.record(now.timeMs, hands);
    }

    std::string report() const override {
        if (!limits.rateLimit) return "";
        return "key_changes asked " + std::to_string(rate.asked) + " made " +
               std::to_string(rate.made) + "\n";
    }

private:
    HumanLimits limits;
    std::unique_ptr<Policy> skill;
    RadarEye radar;
    DelayLine delay;
    AimNoise aim;
    RateLimiter rate;
    OwnMotion own;
};

}  // namespace

std::unique_ptr<Policy> makeHumanPolicy(unsigned seed, const HumanLimits& limits) {
    return std::unique_ptr<Policy>(new Human(seed, limits));
}
