// The one record every entity of the world uses. What an Object is, and how
// each pass treats it, is decided by its integer type code:
//   -3 exploding, -2 thrust flame, -1 dead (removed at the end of the frame),
//    0 black hole, 1 ship, 2 left hook, 3 right hook, 4 turret, 5 chain node,
//    6 enemy, 7 planet, 8 sun, 9 bullet, 10 lightning bolt, 11 shredder,
//   12 rail shot, 13 BFG ball, 14 mine.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <list>

class Connector;

class Object {
public:
    float mass;
    float radius;
    float x;
    float y;
    float vx;
    float vy;
    float angle;
    float spin;
    float fx;
    float fy;
    bool hitFlash;
    bool loaded;
    bool grappled;
    bool hidden;
    float health;  // hit points; lifetime in ms for types 9..13; explosion clock for -3
    int32_t type;
    int32_t reloadTime;
    int32_t reloadTimer;
    int32_t enemyKind;  // 1..12 for enemies, 1337 marks an expired BFG ball, else -1
    SDL_Surface* sprite;
    int* lensMap;
    bool coreOnly;  // a black hole too large for its lens: only its black core is drawn
    Connector* turretLink1;
    Connector* turretLink2;
    Object* owner;
    Object* flame;
    std::list<Connector*>* children;

    Object(float mass, float radius, float x, float y, float vx, float vy, float angle, float spin,
           SDL_Surface* sprite, int type, int reloadTime, float health);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // One simulation step of motion, reload, lifetime and death (physics/motion.cpp).
    void update(int dt);
    // Draws the Object on the screen (render/object_draw.cpp).
    void draw(SDL_Surface* screen, int camX, int camY);
    // Draws the Object's radar blip (render/radar.cpp).
    void drawMap(SDL_Surface* screen, float shipX, float shipY);
    // Attaches a child rigidly and places it at once (physics/connector.cpp).
    Connector* addChild(Object* child, float dist, float angle, float angleOffset,
                        bool rotateWithParent, bool transmitForces, bool absoluteAngle,
                        bool cartesian);
};

// Type codes, for readability where a number alone would say little.
enum ObjectType {
    TYPE_EXPLODING = -3,
    TYPE_FLAME = -2,
    TYPE_DEAD = -1,
    TYPE_BLACK_HOLE = 0,
    TYPE_SHIP = 1,
    TYPE_LEFT_HOOK = 2,
    TYPE_RIGHT_HOOK = 3,
    TYPE_TURRET = 4,
    TYPE_NODE = 5,
    TYPE_ENEMY = 6,
    TYPE_PLANET = 7,
    TYPE_SUN = 8,
    TYPE_BULLET = 9,
    TYPE_LIGHTNING = 10,
    TYPE_SHREDDER = 11,
    TYPE_RAIL = 12,
    TYPE_BFG = 13,
    TYPE_MINE = 14,
};

// enemyKind of an expired BFG ball: its explosion uses the green BFG frames.
const int32_t BFG_EXPLOSION_MARKER = 1337;
