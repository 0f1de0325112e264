// Building blocks for tests of the ship, its hooks and the enemies: the ship
// assembled as at level start, and a look at what the mixer is playing.
#pragma once

#include <SDL/SDL_mixer.h>

// Sets the test tuning, puts the spawn at (x, y) at rest and assembles ship,
// turret, hooks and flame for the given ship choice. The hook flags start
// clear, as at level set-up, and every mixer channel is halted.
void assembleTestShip(int shipChoice, float x = 1000, float y = 1000);

// How many of the mixer channels first..last are playing chunk.
int channelsPlaying(Mix_Chunk* chunk, int first, int last);
// How many of the mixer channels first..last are playing anything.
int channelsBusy(int first, int last);
