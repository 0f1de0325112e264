// The world as the player sees it: the 800x600 screen around the ship and the
// radar. A View holds positions of what is shown, and velocities estimated
// from the positions of the previous frame, as an eye would; it never reads
// what the screen does not show (health of others, reload clocks, AI state).
#pragma once

#include <map>
#include <vector>

class Object;

struct Seen {
    const void* id;  // the same thing from frame to frame, as the eye follows it
    int type;  // what the sprite or radar blip shows it to be (object type code)
    int kind;  // enemy kind, told apart by its sprite; 0 when not an enemy
    float x, y;       // world position, unwrapped to lie near the ship
    float vx, vy;     // estimated from the previous frame, px/ms
    float radius;     // as drawn
    bool onScreen;    // drawn on the screen (else only a radar blip)
    bool held;        // a chain runs from the ship's turret to it
    bool tethered;    // a chain runs from it to something other than the turret
};

struct View {
    float timeMs;  // game time of the frame it shows, from the first level frame
    float shipX, shipY, shipVx, shipVy, shipAngle, hull;
    bool leftHookHome, rightHookHome;  // hook sprite sits on the turret
    int heldCount;                     // chains from the turret
    std::vector<Seen> things;          // everything shown but the ship and its hooks
    std::vector<float> farEnemyBearings;  // radar edge marks of enemies out of range
};

// Builds the view of the current frame; frameMs is the game time since the
// previous one (for the velocity estimates).
class Eye {
public:
    View look(int frameMs);

private:
    std::map<const Object*, std::pair<float, float>> lastSeen;
    float lastShipX = 0, lastShipY = 0;
    float clockMs = 0;
    bool first = true;
};
