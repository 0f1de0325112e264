/*
 * Assembles the player's ship from fixed tuning and spawn values, and counts busy mixer channels
 * so that tests can check sounds.
 */
#include "support/player_world.h"

#include "content/map_file.h"
#include "core/world_lists.h"
#include "game/level.h"
#include "player/hooks.h"
#include "support/test_world.h"

void assembleTestShip(int shipChoice, float x, float y) {
    setTestTuning();
    spawnX = x;
    spawnY = y;
    spawnVX = 0;
    spawnVY = 0;
    // The ship choice reaches assembleShip through this global, so it is set before the call.
    difficulty = shipChoice;
    // Nothing left playing from an earlier test in the same process.
    Mix_HaltChannel(-1);
    assembleShip();
    resetHookState();
}

int channelsPlaying(Mix_Chunk* chunk, int first, int last) {
    int n = 0;
    // Mix_GetChunk still returns the last chunk after it has ended, so Mix_Playing has to be asked
    // as well. Both ends of the range count.
    for (int ch = first; ch <= last; ch++) n += Mix_Playing(ch) && Mix_GetChunk(ch) == chunk;
    return n;
}

int channelsBusy(int first, int last) {
    int n = 0;
    for (int ch = first; ch <= last; ch++) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}
