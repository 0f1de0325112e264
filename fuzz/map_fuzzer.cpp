// Feeds arbitrary text to the map reader with a complete tuning whose images
// are tiny, then disposes of the level the way the level end does.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "assets/images.h"
#include "content/map_file.h"
#include "content/tuning_file.h"
#include "core/object.h"
#include "core/world_lists.h"
#include "fuzz_support.h"
#include "game/level.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startHeadlessVideo();
    setTuningImageLoader(loadTinyImage);
    std::istringstream tuning(VALID_TUNING);
    if (!tuningProblem(readTuning(tuning)).empty()) abort();
    mineSprite = makeTinyImage(8, 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(inputText(data, size));
    numEnemies = 0;
    MapReport report;
    loadMap(in, &report);
    mapStopReason(report);

    // Every body the report lists is in the world, in file order, and every
    // enemy was counted.
    if (objects.size() != report.bodies.size()) abort();
    int enemies = 0;
    size_t i = 0;
    for (const Object* o : objects) {
        if (o->type != report.bodies[i++].type) abort();
        if (o->type == TYPE_ENEMY) enemies++;
    }
    if (enemies != numEnemies) abort();

    disposeWorld();
    freeMapImages();
    return 0;
}
