// The wrapping world: the ship stays inside the world rectangle and every
// colliding object within half a world of it.
#pragma once

// Every whole-world shift of the ship, accumulated over the run, so that
// ship.x + backx changes smoothly across the seam (the background uses it).
extern float backx;
extern float backy;

void fixTorusCoords();

// A coordinate difference taken the short way across the torus: moved by one
// world size when it is more than half a world.
float shortestDelta(float delta, float size);
