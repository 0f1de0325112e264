// Judgement the autopilot uses with the Mule, which brakes only nose first
// and thrusts whenever its nose is within a right angle of the pressed way.
#pragma once

// How fast a ship may close on a body gap px away and still stop short of
// it: the player first takes reactMs to answer and turnMs to bring the nose
// round, closing all the while, then brakes at accel (px/ms^2) over what is
// left of the gap. Zero when there is no gap left.
float stoppableClosingSpeed(float gap, float reactMs, float turnMs, float accel);

// a brought into -pi..pi (radians).
float wrapAngle(float a);

// The direction (radians, one of the eight the keys give) to press to turn a
// Mule heading heading toward target without thrusting on the way: the one
// nearest target that lies the same way round from the nose but more than a
// right angle from it.
float turningPress(float heading, float target);
