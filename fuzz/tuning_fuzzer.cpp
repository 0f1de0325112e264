// Feeds arbitrary text to the tuning reader and checks the promise the game
// starts on: a file with no problem leaves every image and divisor usable and
// every value within its range, and a problem names the file.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "content/tuning_file.h"
#include "fuzz_support.h"

namespace {

bool everyImagePresent() {
    for (SDL_Surface* image : enemySprites) {
        if (!image) return false;
    }
    for (SDL_Surface* image : turretSprites) {
        if (!image) return false;
    }
    return gHook && nodeSprite && planetSprite && sunSprite;
}

bool everyDivisorPositive() {
    for (float mass : enMass) {
        if (!(mass > 0)) return false;
    }
    return shipMass > 0 && grapMass > 0 && grapNumLinks > 0 && mineMass > 0 && mineRadius > 0 &&
           planetBaseRadius > 0 && sunBaseRadius > 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setTuningImageLoader(loadTinyImage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(inputText(data, size));
    const TuningReport report = readTuning(in);
    const std::string problem = tuningProblem(report);
    if (problem.find('\n') != std::string::npos) abort();
    if (problem.empty() && !(everyImagePresent() && everyDivisorPositive())) abort();
    // A file the game starts with keeps every cost in its range: a chain
    // draws at most 100 links and nobody fires more often than every 100 ms.
    if (problem.empty() && !(grapNumLinks >= 1 && grapNumLinks <= 100 && grapReloadTime >= 100 &&
                             shipReloadTime >= 100)) {
        abort();
    }
    if (!problem.empty() && problem.compare(0, 4, "data") != 0) abort();
    return 0;
}
