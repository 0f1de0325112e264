// Gravity: every attracting body pulls every dynamic mass.
#pragma once

// G, held in single precision.
const float GRAVITY_CONSTANT = 6e-11f;

void applyGravity();
