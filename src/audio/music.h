// Music: whenever no track is playing during a level a new one starts; an
// ordinary level plays one of tracks 2..6 at random, a boss level the boss
// track of its map.
#pragma once

#include <SDL/SDL_mixer.h>

const int NUM_MUSIC_TRACKS = 9;

extern Mix_Music* musicTracks[NUM_MUSIC_TRACKS];  // track1..track9
// The track most recently started; cleared by musicDone (on the mixer's audio
// thread) and when a level is won.
extern Mix_Music* volatile music;

// Index into musicTracks of the track to start now.
int chooseMusicTrack();
// Once per frame: starts a track if none is playing.
void checkMusic();
// Registered with Mix_HookMusicFinished.
void musicDone();
