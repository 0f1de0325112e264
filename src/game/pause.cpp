#include "game/pause.h"

#include <SDL/SDL_mixer.h>

#include "assets/images.h"
#include "audio/sound.h"

bool paused = false;

static bool thrustWasSounding = false;

void pauseLevel() {
    if (paused) return;
    paused = true;
    thrustWasSounding = !Mix_Paused(thrustChannel);
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void resumeLevel() {
    if (!paused) return;
    paused = false;
    Mix_Resume(-1);
    if (!thrustWasSounding) Mix_Pause(thrustChannel);
    Mix_ResumeMusic();
}

void togglePause() {
    if (paused) {
        resumeLevel();
    } else {
        pauseLevel();
    }
}

bool handlePauseEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN &&
        (event.key.keysym.sym == SDLK_p || event.key.keysym.sym == SDLK_PAUSE)) {
        togglePause();
        return true;
    }
    // The pointer leaving the window is no reason to stop; the keyboard going
    // elsewhere or the window being iconified is. Getting them back does not
    // resume: the player does, when ready.
    if (event.type == SDL_ACTIVEEVENT && !event.active.gain &&
        (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))) {
        pauseLevel();
        return true;
    }
    return false;
}

void drawPauseSign(SDL_Surface* target) {
    SDL_Rect origin = {0, 0, 0, 0};
    SDL_BlitSurface(pausedImage, nullptr, target, &origin);
}
