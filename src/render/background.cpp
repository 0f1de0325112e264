/*
 * Drawing happens in two stages: a plan lists the position of each tile, and the blits then follow
 * it. Because a plan is plain data, two frames can be compared before a pixel is touched.
 * drawClearedBackground keeps its plans and the finished picture between calls, while
 * drawBackground uses a plan of its own and leaves that state alone. The comparison sees layer
 * surfaces as pointers, not their contents, so forgetBackground has to follow a change of images.
 */
#include "render/background.h"

#include <cstring>
#include <utility>
#include <vector>

#include "assets/images.h"
#include "core/camera.h"
#include "physics/torus.h"
#include "render/screen_coords.h"

namespace {

// Where every tile of the four layers goes in one frame, the farthest layer
// first, with what it was computed for.
class TilePlan {
public:
    SDL_Surface* screen = nullptr;
    SDL_Surface* layers[4] = {};
    std::vector<SDL_Rect> tiles[4];

    bool operator==(const TilePlan& other) const {
        if (screen != other.screen) return false;
        for (int layer = 0; layer < 4; layer++) {
            if (layers[layer] != other.layers[layer]) return false;
            const std::vector<SDL_Rect>& a = tiles[layer];
            const std::vector<SDL_Rect>& b = other.tiles[layer];
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); i++) {
                // Positions are enough: planLayer gives each rectangle zero width and height.
                if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
            }
        }
        return true;
    }
};

void planLayer(SDL_Surface* screen, SDL_Surface* tile, float factor,
               std::vector<SDL_Rect>* tiles) {
    tiles->clear();
    const int w = tile->w;
    const int h = tile->h;
    // The camera without the wrap jumps.
    const float cx = static_cast<float>(camX) + backx;
    const float cy = static_cast<float>(camY) + backy;
    // Whole tiles scrolled so far, rounded toward zero. With w = 100, factor = 2 and cx = 500, ox
    // is 2 and tile i = 0 starts at 200 - 250 = -50. With cx = -500, ox is -2 and tile 0 starts at
    // 50, so i = -1 is needed to fill the left edge.
    const int ox = static_cast<int>(cx * (1 / (w * factor)));
    const int oy = static_cast<int>(cy * (1 / (h * factor)));
    // One extra tile makes up for the rounded-down division, the other for a first tile that
    // starts left of the screen.
    const int nx = screen->w / w + 2;
    const int ny = screen->h / h + 2;
    for (int i = -1; i < nx; i++) {
        for (int j = -1; j < ny; j++) {
            SDL_Rect to = {toScreen(static_cast<float>(w * (i + ox)) - cx * (1 / factor)),
                           toScreen(static_cast<float>(h * (j + oy)) - cy * (1 / factor)), 0, 0};
            tiles->push_back(to);
        }
    }
}

void planBackground(SDL_Surface* screen, TilePlan* plan) {
    plan->screen = screen;
    for (int layer = 3; layer >= 0; layer--) {
        plan->layers[layer] = spaceLayers[layer];
        planLayer(screen, spaceLayers[layer], layerFactors[layer], &plan->tiles[layer]);
    }
}

void drawPlan(SDL_Surface* screen, const TilePlan& plan) {
    // Later blits land on top, so layer 0 must come last.
    for (int layer = 3; layer >= 0; layer--) {
        for (SDL_Rect to : plan.tiles[layer]) {
            // A copy: the blit clips the rectangle it is given.
            SDL_BlitSurface(plan.layers[layer], nullptr, screen, &to);
        }
    }
}

// The plans of this frame and the frame before, and the copy of the cleared
// screen with the background drawn by the plan kept.
TilePlan current;
TilePlan previous;
TilePlan kept;
SDL_Surface* keptPixels = nullptr;

bool sameFormat(const SDL_Surface* a, const SDL_Surface* b) {
    return a->w == b->w && a->h == b->h && a->format->BitsPerPixel == b->format->BitsPerPixel &&
           a->format->Rmask == b->format->Rmask && a->format->Gmask == b->format->Gmask &&
           a->format->Bmask == b->format->Bmask && a->format->Amask == b->format->Amask;
}

// Copies every byte of the surface, the unused one of 32-bit pixels too.
void copyPixels(SDL_Surface* from, SDL_Surface* to) {
    if (SDL_MUSTLOCK(from)) SDL_LockSurface(from);
    if (SDL_MUSTLOCK(to)) SDL_LockSurface(to);
    const int rowBytes = from->w * from->format->BytesPerPixel;
    for (int y = 0; y < from->h; y++) {
        // Row by row, since the two surfaces may have different pitches; both must have passed
        // sameFormat.
        memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch,
               static_cast<const Uint8*>(from->pixels) + y * from->pitch, rowBytes);
    }
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
}

}  // namespace

void drawBackground(SDL_Surface* screen) {
    TilePlan plan;
    planBackground(screen, &plan);
    drawPlan(screen, plan);
}

void drawClearedBackground(SDL_Surface* screen) {
    planBackground(screen, &current);
    if (keptPixels && current == kept && sameFormat(keptPixels, screen)) {
        copyPixels(keptPixels, screen);
    } else {
        SDL_FillRect(screen, nullptr, 0);
        drawPlan(screen, current);
        // Twice the same tiles: the view stands still, keep the result.
        if (current == previous) {
            if (keptPixels && !sameFormat(keptPixels, screen)) {
                SDL_FreeSurface(keptPixels);
                keptPixels = nullptr;
            }
            if (!keptPixels) {
                const SDL_PixelFormat* f = screen->format;
                keptPixels = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h,
                                                  f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                                  f->Amask);
            }
            // If the allocation failed, nothing is kept and the next frame is drawn in full.
            if (keptPixels) {
                copyPixels(screen, keptPixels);
                // Set only together with the pixels, so kept describes keptPixels whenever that is
                // not null.
                kept = current;
            }
        }
    }
    // Done on both paths, so previous is the last frame's plan; the older one is overwritten next
    // time, reusing its vectors' storage.
    std::swap(previous, current);
}

void forgetBackground() {
    if (keptPixels) SDL_FreeSurface(keptPixels);
    keptPixels = nullptr;
    kept = TilePlan();
    // An empty plan has a null screen and matches no real frame, so two equal frames must be drawn
    // before a copy is kept again.
    previous = TilePlan();
}
