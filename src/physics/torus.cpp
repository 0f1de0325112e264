#include "physics/torus.h"

float backx = 0.0f;
float backy = 0.0f;

void fixTorusCoords() {}
