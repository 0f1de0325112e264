// What a player who turns before braking can still stop from: the judgement
// the autopilot uses with the Mule, which brakes only nose first.
#pragma once

// How fast a ship may close on a body gap px away and still stop short of
// it: the player first takes reactMs to answer and turnMs to bring the nose
// round, closing all the while, then brakes at accel (px/ms^2) over what is
// left of the gap. Zero when there is no gap left.
float stoppableClosingSpeed(float gap, float reactMs, float turnMs, float accel);
