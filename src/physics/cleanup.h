// Removal of what has died, once per frame after the last step.
#pragma once

#include <list>

class Object;

// Deletes every spring with a dead end, freeing a hook whose catch died.
void cleanupSprings();
// Unlinks every dead Object (but never the ship) from list; destroys it when
// list is the owning list `objects`.
void cleanup(std::list<Object*>* list);
