// The pause of a level: P or Pause toggles it, losing the input focus or
// being iconified starts it. While paused no step runs, the sound effects and
// the music are paused, and the "PAUSED" sign lies over the last frame.
#pragma once

#include <SDL/SDL.h>

extern bool paused;

// Pauses the sound and the music and marks the level paused (nothing if it
// already is).
void pauseLevel();
// Resumes the music and the sound effects, the thrust loop only if it was
// sounding (nothing if the level is not paused).
void resumeLevel();
void togglePause();
// The pause's part of one event: true when the event was a pause key or a
// loss of focus, which it has handled.
bool handlePauseEvent(const SDL_Event& event);
// Lays the "PAUSED" sign over what the screen shows.
void drawPauseSign(SDL_Surface* target);
