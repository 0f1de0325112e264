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

// Without sound (soundEnabled false) a silent track stands in for the music:
// it starts when a track would and plays until it is faded out, so the music
// check draws its random track number when it would with sound and a
// finished track (the first of a level, the one a won level fades out).
// Starts track once, with musicDone as its end.
void startMusic(Mix_Music* track);
// Fades the music out over ms.
void fadeOutMusic(int ms);
// Whether a track (or the silent one) is playing.
int musicPlaying();
