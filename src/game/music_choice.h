// Music during a level: whenever no track is playing a new one starts; an
// ordinary level plays one of tracks 2..6 at random, a boss level the boss
// track of its map.
#pragma once

// Index into musicTracks of the track to start now.
int chooseMusicTrack();
// Once per frame: starts a track if none is playing.
void checkMusic();
