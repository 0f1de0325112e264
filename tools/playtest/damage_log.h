// What the ship's hull lost, when and to what: filled by the game's damage
// observer while a playtest runs, summed into one-second windows afterwards.
#pragma once

#include <string>
#include <vector>

struct DamageReport;

struct HullLoss {
    long timeMs;       // game time of the frame it happened in
    float amount;      // hull lost (never more than was left)
    std::string cause;  // "ram by enemy 3", "rail shot", "sun", ...
    float closingSpeed;
};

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
    long firstDamageMs() const { return losses.empty() ? -1 : losses.front().timeMs; }
    // Every window of one second that lost more than limit; overlapping windows
    // make one episode, told by its worst window.
    std::vector<LossEpisode> episodes(float limit) const;
    std::vector<HullLoss> losses;

private:
    const long* clock = nullptr;
    float hullLeft = -1;
};
