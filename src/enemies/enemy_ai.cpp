#include "enemies/enemy_ai.h"

void AIUpdate(Object*, Object*) {}
