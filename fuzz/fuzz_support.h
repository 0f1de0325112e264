// Shared pieces of the fuzz targets: small images made in memory, so that the
// readers never touch the disk, and a headless screen for the map reader.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

// A w x h image with an alpha channel and a few visible pixels, as IMG_Load
// would hand out for a PNG.
SDL_Surface* makeTinyImage(int w, int h);

// Image loader for the tuning reader: a fresh tiny image for every path,
// except paths starting with '#', which fail like a missing file.
SDL_Surface* loadTinyImage(const char* path);

// SDL with the dummy video driver and an 800x600x32 screen, once per process;
// the scaled images of the map reader are converted to the screen's format.
void startHeadlessVideo();

// A complete tuning file whose images are all tiny; the map target reads it
// once so that every enemy, turret, planet and sun has values and an image.
extern const char* const VALID_TUNING;

// The fuzzer's bytes as text.
inline std::string inputText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
