// Screen coordinates as SDL takes them: truncated toward zero, then kept in
// the signed 16 bits of an SDL_Rect or an SDL_gfx argument.
#pragma once

#include <SDL/SDL.h>

inline Sint16 toScreen(float v) {
    return static_cast<Sint16>(static_cast<int>(v));
}
inline Sint16 toScreen(int v) {
    return static_cast<Sint16>(v);
}
