// Sound effects on grouped mixer channels, placed in stereo relative to the
// player's ship.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

// False when the game plays without sound (--no-sound): the mixer is never
// opened, no sound is loaded, and the functions here play nothing.
extern bool soundEnabled;

// Fixed channels and channel groups (laid out at start-up).
extern int thrustChannel;           // the looping thrust sound
extern const int leftHookChannel;   // 1
extern const int rightHookChannel;  // 2
extern const int lightningChannel;  // 3
extern const int shot1Tag;          // channels 4..20
extern const int collideTag;        // channels 21..32
extern const int explodeTag;        // channels 33..40

extern Mix_Chunk* shot1SFX;
extern Mix_Chunk* grappleSFX;
extern Mix_Chunk* collideSFX;
extern Mix_Chunk* thrustSFX;
extern Mix_Chunk* bfgSFX;
extern Mix_Chunk* explodeSFX;
extern Mix_Chunk* lightningSFX;

// Effects farther than this from the ship are not played.
const float SOUND_RANGE = 1000.0f;

// Starts chunk on channel (-1: the first free one), looping `loops` more
// times (-1: for ever), through the mix limiter; the channel, or -1.
int playOnChannel(int channel, Mix_Chunk* chunk, int loops);
// Plays chunk once on a channel of group tag (cutting off the group's oldest
// sound when all are busy), placed by dx (source x - ship x) and dist.
void playSFX(Mix_Chunk* chunk, int tag, float dx, float dist);
// The collision variant: volume from the impact, placed like playSFX. The
// caller has already checked range and impact threshold.
void playCollideSFX(float impact, float dx, float dist);

// The mixer placement of a source: the arctangent of the raw x difference in
// degrees (not of a ratio, so anything a few pixels to a side is fully on that
// side), and the distance scaled to 0..254.
Sint16 soundAngle(float dx);
Uint8 soundDistance(float dist);
