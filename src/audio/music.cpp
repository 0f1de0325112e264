/*
 * Plays and fades music through SDL_mixer; without sound, a flag alone stands in for the playing
 * track.
 */
#include "audio/music.h"

#include "audio/sound.h"

Mix_Music* musicTracks[NUM_MUSIC_TRACKS] = {};
Mix_Music* volatile music = nullptr;

static bool silentTrackPlaying = false;

void musicDone() {
    Mix_HaltMusic();
    music = nullptr;
}

void startMusic(Mix_Music* track) {
    if (!soundEnabled) {
        silentTrackPlaying = true;
        return;
    }
    // music is not set here; that is left to the caller.
    Mix_PlayMusic(track, 0);
    Mix_HookMusicFinished(musicDone);
}

void fadeOutMusic(int ms) {
    if (!soundEnabled) {
        silentTrackPlaying = false;
        return;
    }
    Mix_FadeOutMusic(ms);
}

int musicPlaying() {
    return soundEnabled ? Mix_PlayingMusic() : silentTrackPlaying;
}
