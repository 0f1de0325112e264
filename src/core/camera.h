// The camera: world position of the screen's top-left pixel, with the ship
// at the centre of the view.
#pragma once

extern int camX;
extern int camY;

// Once per frame, after the clean-up and before anything is drawn.
void updateCamera();
