// What the ship's hull lost, when and to what: filled by the game's damage
// observer while a playtest runs, summed into one-second windows afterwards.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class Object;
struct DamageReport;

struct HullLoss {
    long timeMs;       // game time of the frame it happened in
    float amount;      // hull lost (never more than was left)
    std::string cause;  // "ram by enemy 3", "rail shot", "sun", ...
    float closingSpeed;
    // A sun or black hole that had been on the screen for WARNING_MS or more
    // when it struck: the player saw it coming.
    bool warned;
};

const long WARNING_MS = 1000;

// A stretch of at most one second in which the hull lost more than the limit.
struct LossEpisode {
    long startMs, endMs;  // first and last loss of the worst window
    float total;
    std::string causes;  // the window's losses by cause, largest first
};

class DamageLog {
public:
    // Installs the observer; losses are stamped with *clockMs.
    void listen(const long* clockMs);
    void record(const DamageReport& report);
    // Once a frame: notes since when each sun and black hole has been on
    // the screen.
    void lookAround();
    long firstDamageMs() const { return losses.empty() ? -1 : losses.front().timeMs; }
    // Every window of one second that lost more than limit; overlapping windows
    // make one episode, told by its worst window. With unwarnedOnly, losses to
    // a sun or black hole the player had seen coming do not count.
    std::vector<LossEpisode> episodes(float limit, bool unwarnedOnly = false) const;
    // The hull lost to each cause over the whole log, largest first.
    std::vector<std::pair<std::string, float>> totalsByCause() const;
    std::vector<HullLoss> losses;

private:
    const long* clock = nullptr;
    float hullLeft = -1;
    std::map<const Object*, long> onScreenSince;
};
