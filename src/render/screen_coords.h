// Screen coordinates as SDL takes them: truncated toward zero, then kept in
// the signed 16 bits of an SDL_Rect or an SDL_gfx argument.
#pragma once

#include <SDL/SDL.h>

#include <cmath>

// A coordinate beyond the range of an int (a body flung away by a pull that
// no play produces) cannot be truncated to one: it lands at the far edge of
// the 16 bits instead, off screen. Every other value is converted as ever.
inline Sint16 toScreen(float v) {
    if (!(std::fabs(v) < 2147483520.0f)) return v > 0 ? 32767 : -32768;
    return static_cast<Sint16>(static_cast<int>(v));
}

inline Sint16 toScreen(int v) {
    return static_cast<Sint16>(v);
}
