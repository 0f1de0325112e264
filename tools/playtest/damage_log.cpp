/*
 * Turns damage reports about the ship into a list of hull losses, then sums them up for a
 * playtest. Once listen has hooked the log in, reports reach record, which trims each to the hull
 * that was left and names its cause. lookAround feeds record the times at which suns and black
 * holes came on screen, so it has to run regularly during play for a loss to count as warned.
 * episodes and totalsByCause only read the finished list.
 */
#include "playtest/damage_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/object.h"
#include "core/screen_size.h"
#include "core/world_lists.h"
#include "physics/damage_observer.h"
#include "physics/spring.h"
#include "physics/torus.h"

// The one log that gets reports; a later listen call takes over from an earlier one. It is not
// owned, so the log must outlive the reporting.
static DamageLog* listening = nullptr;

static void observe(const DamageReport& report) {
    if (listening && report.target == ship) listening->record(report);
}

// Keeps the pointer, not the time, so the clock must stay alive as long as the log records. With a
// null clock every loss is stamped 0.
void DamageLog::listen(const long* clockMs) {
    clock = clockMs;
    listening = this;
    damageObserver = observe;
}

static std::string describe(const Object* o);

// A chain node is told by what holds it: the ship's own turret, the chain
// of another object (a body or enemy rather than another node, when it has
// both), or nothing at all.
static std::string describeNode(const Object* node) {
    if (node->grappled) return "held chain node";
    bool onNode = false;
    for (const Spring* s : springs) {
        const Object* other = s->first == node ? s->second : s->second == node ? s->first : nullptr;
        if (!other) continue;
        // The first holder that isn't a node wins, whatever the order of the springs. As describe
        // gets no node here, the two functions can't call each other endlessly.
        if (other->type != TYPE_NODE) return "chain node on " + describe(other);
        onNode = true;
    }
    return onNode ? "chain node on a chain node" : "loose chain node";
}

static std::string describe(const Object* o) {
    switch (o->type) {
        case TYPE_ENEMY:
            // One in tow meets the hull when the ship slows or turns.
            return (o->grappled ? "held enemy " : "enemy ") + std::to_string(o->enemyKind);
        case TYPE_PLANET:
            return "planet";
        case TYPE_NODE:
            return describeNode(o);
        case TYPE_TURRET:
            return "enemy gun";
        case TYPE_LEFT_HOOK:
        case TYPE_RIGHT_HOOK:
            return "own hook";
        case TYPE_EXPLODING:
            return o->enemyKind >= 1 && o->enemyKind <= 12
                       ? "exploding enemy " + std::to_string(o->enemyKind)
                       : "explosion debris";
        case TYPE_BULLET:
            return "bullet";
        case TYPE_LIGHTNING:
            return "lightning";
        case TYPE_SHREDDER:
            return "shredder";
        case TYPE_RAIL:
            return "rail shot";
        case TYPE_BFG:
            return "BFG ball";
        case TYPE_MINE:
            return "mine";
        default:
            return "object type " + std::to_string(o->type);
    }
}

void DamageLog::record(const DamageReport& report) {
    if (hullLeft < 0) hullLeft = 1000.0f;
    // An impact is reported with health already lowered, so its amount is added back; for other
    // causes health still stands at its value before the hit.
    const float before = report.target->health + (report.cause == DAMAGE_IMPACT ? report.amount : 0);
    // The hull is never below what the world holds; an exploding ship loses nothing more.
    hullLeft = std::min(hullLeft, std::max(0.0f, before));
    // With 30 hull left, a hit of 50 is logged as 30, and later hits log nothing. Losses therefore
    // never add up to more than the starting 1000.
    const float lost = std::min(report.amount, hullLeft);
    if (lost <= 0) return;
    hullLeft -= lost;
    std::string cause;
    switch (report.cause) {
        case DAMAGE_PROJECTILE:
            cause = describe(report.source);
            break;
        case DAMAGE_IMPACT:
            cause = "ram by " + describe(report.source);
            break;
        case DAMAGE_SUN:
            cause = "sun";
            break;
        case DAMAGE_BLACK_HOLE:
            cause = "black hole";
            break;
    }
    const long now = clock ? *clock : 0;
    bool warned = false;
    if (report.cause == DAMAGE_SUN || report.cause == DAMAGE_BLACK_HOLE) {
        const auto seen = onScreenSince.find(report.source);
        warned = seen != onScreenSince.end() && now - seen->second >= WARNING_MS;
    }
    // Losses are appended in time order, which the sliding window in episodes relies on.
    losses.push_back({now, lost, cause, report.closingSpeed, warned});
}

void DamageLog::lookAround() {
    if (!ship) return;
    const long now = clock ? *clock : 0;
    for (const Object* o : drawables) {
        if (o->type != TYPE_SUN && o->type != TYPE_BLACK_HOLE) continue;
        const float dx = shortestDelta(o->x - ship->x, worldW);
        const float dy = shortestDelta(o->y - ship->y, worldH);
        const bool onScreen = fabsf(dx) < SCREEN_WIDTH / 2 + o->radius &&
                              fabsf(dy) < SCREEN_HEIGHT / 2 + o->radius;
        // Leaving the screen forgets the time, so a body that returns must be in view for the full
        // WARNING_MS again. The radius in the test above counts a body as seen once its edge
        // shows.
        if (!onScreen) {
            onScreenSince.erase(o);
        } else if (!onScreenSince.count(o)) {
            onScreenSince[o] = now;
        }
    }
}

std::vector<LossEpisode> DamageLog::episodes(float limit, bool unwarnedOnly) const {
    if (unwarnedOnly) {
        // Warned losses are dropped before the windows are built, so they can't help push a sum
        // over the limit.
        DamageLog unwarned;
        for (const HullLoss& l : losses) {
            if (!l.warned) unwarned.losses.push_back(l);
        }
        return unwarned.episodes(limit);
    }
    std::vector<LossEpisode> out;
    size_t first = 0;
    float sum = 0;
    long episodeEnd = -1;  // end of the last window over the limit
    // Slides a window over the losses, each less than 1000 ms after the window's first: with
    // losses at 0, 400 and 1000 ms, the third pushes out the one at 0.
    for (size_t last = 0; last < losses.size(); last++) {
        sum += losses[last].amount;
        while (losses[last].timeMs - losses[first].timeMs >= 1000) sum -= losses[first++].amount;
        if (sum <= limit) continue;
        // Overlapping windows make one episode, told by its costliest window. With limit 50 and
        // losses of 30, 30 and 40 at 0, 400 and 900 ms, the window of 60 is replaced by the one of
        // 100. episodeEnd moves on even when the smaller window is discarded, so a long run of
        // hits stays one episode.
        const bool joins = !out.empty() && losses[first].timeMs <= episodeEnd;
        episodeEnd = losses[last].timeMs;
        if (joins && sum <= out.back().total) continue;
        // Tell the window by cause, largest first.
        std::map<std::string, std::pair<float, float>> byCause;  // amount, fastest closing
        std::map<std::string, int> count;
        for (size_t k = first; k <= last; k++) {
            auto& entry = byCause[losses[k].cause];
            entry.first += losses[k].amount;
            entry.second = std::max(entry.second, losses[k].closingSpeed);
            count[losses[k].cause]++;
        }
        std::vector<std::pair<float, std::string>> parts;
        for (const auto& c : byCause) {
            char text[160];
            snprintf(text, sizeof text, "%s x%d %.0f (closing up to %.2f px/ms)", c.first.c_str(),
                     count[c.first], c.second.first, c.second.second);
            parts.push_back({c.second.first, text});
        }
        std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string causes;
        for (const auto& p : parts) causes += (causes.empty() ? "" : "; ") + p.second;
        const LossEpisode e{losses[first].timeMs, losses[last].timeMs, sum, causes};
        if (joins) {
            out.back() = e;
        } else {
            out.push_back(e);
        }
    }
    return out;
}

std::vector<std::pair<std::string, float>> DamageLog::totalsByCause() const {
    std::map<std::string, float> sums;
    for (const HullLoss& l : losses) sums[l.cause] += l.amount;
    std::vector<std::pair<std::string, float>> out(sums.begin(), sums.end());
    // The map hands the causes over in alphabetical order, and the stable sort keeps that order
    // between equal totals.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}
