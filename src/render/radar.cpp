#include "core/object.h"

void Object::drawMap(SDL_Surface*, float, float) {}
