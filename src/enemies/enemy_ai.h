// Steering of enemies and mines toward the player's ship, and the decision
// to fire.
#pragma once

class Object;

void AIUpdate(Object* enemy, Object* target);
