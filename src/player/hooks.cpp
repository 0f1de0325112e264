#include "player/hooks.h"

bool leftHookReturning = false;
bool rightHookReturning = false;
Connector* leftHookConnector = nullptr;
Connector* rightHookConnector = nullptr;

void launchHook() {}
void releaseHooks() {}
void aimHooks() {}
void advanceHooks() {}
void catchWithHook(Object*, Object*) {}
