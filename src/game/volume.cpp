/*
 * Keeps two volume settings and pushes a setting's audible level to the mixer whenever a key
 * changes it. The same key press records which setting changed and when; volumeSignDue turns that
 * into a yes or no for the current time, and drawVolumeSign paints the recorded setting without
 * checking the time itself. Callers therefore ask volumeSignDue first and pass it times from the
 * clock given to handleVolumeKey.
 */
#include "game/volume.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "audio/mix_limiter.h"
#include "core/screen_size.h"

VolumeSetting effectsVolume;
VolumeSetting musicVolume;

namespace {

// The setting whose change the sign shows, and when it changed.
const VolumeSetting* shown = nullptr;
Uint32 shownSince = 0;
bool signDue = false;

// Whether the mixer was told a level: until then it is at its full volume.
bool effectsApplied = false;
bool musicApplied = false;

void applyEffects() {
    setEffectsLevel(effectsVolume.heard());
    effectsApplied = true;
}

void applyMusic() {
    // Multiplies before dividing, as integer division first would give 0 for every level below
    // 100. With SDL_mixer's maximum of 128, level 50 becomes 64 and level 10 becomes 12.
    Mix_VolumeMusic(musicVolume.heard() * MIX_MAX_VOLUME / 100);
    musicApplied = true;
}

void change(VolumeSetting& setting, int step, bool toggleMute) {
    if (toggleMute) {
        setting.muted = !setting.muted;
    } else {
        // A volume key brings muted sound back first, then changes it.
        setting.muted = false;
        // Steps from the level kept under the mute: muted at 40, a louder key gives 50, not 10. At
        // 95 it stops at 100.
        setting.level = std::clamp(setting.level + step, 0, 100);
    }
}

}  // namespace

void startVolumes(int effects, int music) {
    effectsVolume = VolumeSetting();
    musicVolume = VolumeSetting();
    effectsVolume.level = std::clamp(effects, 0, 100);
    musicVolume.level = std::clamp(music, 0, 100);
    // A level of 100 needs no call while the mixer is untouched, but after an earlier call it must
    // be sent, or the old level would stay.
    if (effectsVolume.heard() != 100 || effectsApplied) applyEffects();
    if (musicVolume.heard() != 100 || musicApplied) applyMusic();
    signDue = false;
}

bool handleVolumeKey(const SDL_Event& event, Uint32 now) {
    if (event.type != SDL_KEYDOWN) return false;
    VolumeSetting* setting = nullptr;
    int step = 0;
    bool mute = false;
    switch (event.key.keysym.sym) {
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            setting = &effectsVolume;
            step = -VOLUME_STEP;
            break;
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            setting = &effectsVolume;
            step = VOLUME_STEP;
            break;
        case SDLK_n:
            setting = &effectsVolume;
            mute = true;
            break;
        case SDLK_LEFTBRACKET:
            setting = &musicVolume;
            step = -VOLUME_STEP;
            break;
        case SDLK_RIGHTBRACKET:
            setting = &musicVolume;
            step = VOLUME_STEP;
            break;
        case SDLK_m:
            setting = &musicVolume;
            mute = true;
            break;
        default:
            return false;
    }
    change(*setting, step, mute);
    if (setting == &effectsVolume) {
        applyEffects();
    } else {
        applyMusic();
    }
    shown = setting;
    shownSince = now;
    signDue = true;
    return true;
}

bool volumeSignDue(Uint32 now) {
    // The unsigned difference stays right when the millisecond clock wraps to 0. Clearing the flag
    // keeps an expired sign from coming back after a wrap.
    if (signDue && now - shownSince > VOLUME_SIGN_TIME) signDue = false;
    return signDue && shown;
}

SDL_Rect volumeSignArea() {
    return {(SCREEN_WIDTH - 220) / 2, 16, 220, 34};
}

void drawVolumeSign(SDL_Surface* target) {
    if (!shown) return;
    const SDL_Rect area = volumeSignArea();
    const int x = area.x;
    const int y = area.y;
    const int width = area.w;
    const int height = area.h;
    char text[40];
    const char* name = shown == &effectsVolume ? "Effects" : "Music";
    if (shown->muted) {
        snprintf(text, sizeof text, "%s: muted", name);
    } else {
        snprintf(text, sizeof text, "%s: %d%%", name, shown->level);
    }
    boxColor(target, x, y, x + width - 1, y + height - 1, 0x000000C0);
    rectangleColor(target, x, y, x + width - 1, y + height - 1, 0xFFFFFFFF);
    stringColor(target, x + 10, y + 6, text, 0xFFFFFFFF);
    // One block per step of the level, dimmed while muted.
    const Uint32 colour = shown->muted ? 0x808080FF : 0x40FF40FF;
    for (int i = 0; i < 100 / VOLUME_STEP; i++) {
        const int bx = x + 10 + i * 20;
        // Level 45 fills the blocks for 0, 10, 20, 30 and 40, so a started step counts as a whole
        // block; level 0 fills none.
        if (shown->level > i * VOLUME_STEP) {
            boxColor(target, bx, y + 20, bx + 16, y + 27, colour);
        } else {
            rectangleColor(target, bx, y + 20, bx + 16, y + 27, 0x808080FF);
        }
    }
}
