// The two grappling hooks: launch toward the pointer, flight, catch and
// release.
#pragma once

class Object;
class Connector;

// The hooks' attachments to the turret: dist is the chain length, angle the
// direction of flight.
extern Connector* leftHookConnector;
extern Connector* rightHookConnector;

// Level start: both hooks home, holding nothing.
void resetHookState();
// Left click: launches the left hook, or else the right one.
void launchHook();
// Right click: ties two held objects together, or leaves one held object on
// a chain with a free node; with no hook holding, lets go of any chain still
// on the turret the same way.
void releaseHooks();
// Every step: points the hooks that are not in flight at the pointer.
void aimHooks();
// Every step: lengthens or shortens the chains of hooks in flight.
void advanceHooks();
