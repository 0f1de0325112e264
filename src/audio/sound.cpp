#include "audio/sound.h"

#include <cmath>
#include <cstdio>

#include "audio/mix_limiter.h"

bool soundEnabled = true;

int thrustChannel = 0;
const int leftHookChannel = 1;
const int rightHookChannel = 2;
const int lightningChannel = 3;
const int shot1Tag = 1;
const int collideTag = 2;
const int explodeTag = 3;

Mix_Chunk* shot1SFX = nullptr;
Mix_Chunk* grappleSFX = nullptr;
Mix_Chunk* collideSFX = nullptr;
Mix_Chunk* thrustSFX = nullptr;
Mix_Chunk* bfgSFX = nullptr;
Mix_Chunk* explodeSFX = nullptr;
Mix_Chunk* lightningSFX = nullptr;

Sint16 soundAngle(float dx) {
    return static_cast<Sint16>(static_cast<int>(atan(dx) * 57.29577951308232));
}

Uint8 soundDistance(float dist) {
    const float scaled = dist * 0.255f;
    return static_cast<Uint8>(static_cast<int>(scaled));
}

static int groupChannel(int tag) {
    int channel = Mix_GroupAvailable(tag);
    if (channel == -1) channel = Mix_GroupOldest(tag);
    return channel;
}

static void placeChannel(int channel, float dx, float dist) {
    // The mixer takes the absolute value of a negative angle, which would put
    // every source on the left on the right; the same direction counted on
    // from 360 degrees keeps it on the left.
    const Sint16 angle = soundAngle(dx);
    const Sint16 mixerAngle = angle < 0 ? static_cast<Sint16>(angle + 360) : angle;
    if (Mix_SetPosition(channel, mixerAngle, soundDistance(dist)) == 0) {
        printf("Mix_SetPosition: %s\n", SDL_GetError());
    }
}

int playOnChannel(int channel, Mix_Chunk* chunk, int loops) {
    if (!soundEnabled) return -1;
    const int ch = Mix_PlayChannelTimed(channel, chunk, loops, -1);
    routeThroughLimiter(ch);
    return ch;
}

void playSFX(Mix_Chunk* chunk, int tag, float dx, float dist) {
    if (!soundEnabled || dist >= SOUND_RANGE) return;
    const int channel = groupChannel(tag);
    if (Mix_PlayChannelTimed(channel, chunk, 0, -1) == -1) return;
    placeChannel(channel, dx, dist);
    routeThroughLimiter(channel);
}

void playCollideSFX(float impact, float dx, float dist) {
    if (!soundEnabled) return;
    const int ch = Mix_PlayChannelTimed(groupChannel(collideTag), collideSFX, 0, -1);
    if (ch == -1) return;
    // The volume is the impact truncated to an int. The mixer caps volumes at
    // MIX_MAX_VOLUME anyway; capping first keeps huge impacts from overflowing
    // the conversion.
    const int volume =
        impact >= static_cast<float>(MIX_MAX_VOLUME) ? MIX_MAX_VOLUME : static_cast<int>(impact);
    Mix_Volume(ch, volume);
    placeChannel(ch, dx, dist);
    routeThroughLimiter(ch);
}
