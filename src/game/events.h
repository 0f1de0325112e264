// The player's events, drained once per frame before the steps.
#pragma once

// Drains the pending events (pointer, hook launch and release, quit), then
// fetches the key state and the pointer's world x.
void pollEvents();
