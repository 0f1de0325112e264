#include "physics/gravity.h"

void applyGravity() {}
