#include "render/beams.h"

#include "physics/spring.h"

void drawLightning(SDL_Surface*, float, float, float, float, unsigned int, float, float) {}
void drawRail(SDL_Surface*, float, float, float, float, unsigned int, unsigned int) {}
void drawChain(SDL_Surface*, SDL_Surface*, float, float, Object*, Object*) {}
void Spring::draw(SDL_Surface*, SDL_Surface*, int, int) {}
