#include "physics/cleanup.h"

void cleanupSprings() {}

void cleanup(std::list<Object*>*) {}
