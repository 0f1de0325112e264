#include "core/object.h"

void Object::draw(SDL_Surface*, int, int) {}
