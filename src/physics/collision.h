// Collision detection and response: every overlapping pair of circles on a
// list gets one response (hook catch, projectile hit, sun burn, black-hole
// swallow or bounce).
#pragma once

#include <list>

class Object;

// Left edges ascending: the order of the sweep.
bool cmpObjectX(const Object* a, const Object* b);
// Sorts the list by left edge (stably) and handles every overlapping pair.
void collisionDetect(std::list<Object*>* list);
