// The size of the screen in pixels: the video mode, the view the camera shows
// and the title screen's layout.
#pragma once

const int SCREEN_WIDTH = 800;
const int SCREEN_HEIGHT = 600;
