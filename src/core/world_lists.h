// The world: seven global lists and the global pointers and flags that the
// passes share. An Object may be in several lists; `objects` owns its Objects
// and `springs` its Springs, the other lists only refer.
#pragma once

#include <list>

class Object;
class Spring;
class Connector;

extern std::list<Object*> objects;           // everything that collides
extern std::list<Object*> drawables;         // everything drawn in the world pass
extern std::list<Object*> dynamicMasses;     // everything moved by forces
extern std::list<Object*> attractingMasses;  // gravity sources
extern std::list<Object*> ennemies;          // everything the enemy AI runs for
extern std::list<Spring*> springs;           // elastic chains
extern std::list<Connector*> connectors;     // rigid parent-child attachments

extern Object* ship;
extern Object* turret;
extern Object* leftGrapHook;
extern Object* rightGrapHook;

extern bool leftHookExtended;
extern bool rightHookExtended;
extern bool leftHookGrappling;
extern bool rightHookGrappling;
extern bool leftHookReturning;  // a hook past its reach, flying home
extern bool rightHookReturning;

extern int numEnemies;  // 0 or less: the level is won
extern bool gameOver;   // the ship is lost
extern int difficulty;  // ship chosen on the title screen: 0, 1 or 2
extern float worldW;    // size of the wrapping world
extern float worldH;
