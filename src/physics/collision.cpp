#include "physics/collision.h"

#include "core/object.h"

bool cmpObjectX(const Object* a, const Object* b) { return a->x - a->radius < b->x - b->radius; }

void collisionDetect(std::list<Object*>*) {}
