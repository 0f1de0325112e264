// Music: the loaded tracks and the track playing now (the choice of the next
// track is the level's: game/music_choice.h).
#pragma once

#include <SDL/SDL_mixer.h>

const int NUM_MUSIC_TRACKS = 9;

extern Mix_Music* musicTracks[NUM_MUSIC_TRACKS];  // track1..track9
// The track most recently started; cleared by musicDone (on the mixer's audio
// thread) and when a level is won.
extern Mix_Music* volatile music;

// Registered with Mix_HookMusicFinished.
void musicDone();
