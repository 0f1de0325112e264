/*
 * Storage for the shared world state, starting with empty lists.
 */
#include "core/world_lists.h"

std::list<Object*> objects;
std::list<Object*> drawables;
std::list<Object*> dynamicMasses;
std::list<Object*> attractingMasses;
std::list<Object*> ennemies;
std::list<Spring*> springs;
std::list<Connector*> connectors;

// updateCamera dereferences ship unchecked, so it must be set first.
Object* ship = nullptr;
Object* turret = nullptr;
Object* leftGrapHook = nullptr;
Object* rightGrapHook = nullptr;

bool leftHookExtended = false;
bool rightHookExtended = false;
bool leftHookGrappling = false;
bool rightHookGrappling = false;
bool leftHookReturning = false;
bool rightHookReturning = false;

// Zero already means a won level, so count enemies before testing.
int numEnemies = 0;
bool gameOver = false;
int difficulty = 0;
float worldW = 2000.0f;
float worldH = 2000.0f;
