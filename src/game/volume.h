// The player's volumes: effects and music, 0..100 percent each, with a mute
// that keeps the level. Keys in a level change them; a small sign over the
// picture shows the new level for a moment.
#pragma once

#include <SDL/SDL.h>

class VolumeSetting {
public:
    int level = 100;  // percent
    bool muted = false;
    int heard() const { return muted ? 0 : level; }
};

extern VolumeSetting effectsVolume;
extern VolumeSetting musicVolume;

// Steps of the volume keys, in percent.
const int VOLUME_STEP = 10;
// How long the sign stays after the last change, in ms.
const Uint32 VOLUME_SIGN_TIME = 1500;

// Sets both levels (from the options) and hands them to the mixer; at full
// volume the mixer is not touched.
void startVolumes(int effects, int music);
// The volume keys: - and = turn the effects down and up, N mutes them or
// brings them back; [ and ] do the same for the music, M mutes it. true when
// the event was one of them. now stamps the sign (a real-time clock).
bool handleVolumeKey(const SDL_Event& event, Uint32 now);
// Whether the sign of the last change is due at now.
bool volumeSignDue(Uint32 now);
// The part of the picture the sign covers.
SDL_Rect volumeSignArea();
// Draws the sign of the last change over target.
void drawVolumeSign(SDL_Surface* target);
