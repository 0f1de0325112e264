#include "game/music_choice.h"

#include "audio/music.h"
#include "core/random.h"
#include "game/frame_input.h"
#include "game/level.h"

int chooseMusicTrack() {
    // A boss music number outside 1..9 names no track: such a boss level plays
    // an ordinary track instead.
    if (bossLevel && bossMusic >= 1 && bossMusic <= NUM_MUSIC_TRACKS) return bossMusic - 1;
    return 1 + tethership::rand() % 5;
}

void checkMusic() {
    if (frameInput().playingMusic()) return;
    // Start the chosen track from a local copy: the audio thread may clear the
    // shared reference at any time.
    Mix_Music* track = musicTracks[chooseMusicTrack()];
    music = track;
    startMusic(track);
}
