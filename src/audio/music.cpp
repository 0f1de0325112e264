#include "audio/music.h"

Mix_Music* musicTracks[NUM_MUSIC_TRACKS] = {};
Mix_Music* volatile music = nullptr;

void musicDone() {
    Mix_HaltMusic();
    music = nullptr;
}
