// Feeds arbitrary text to the map list reader.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "fuzz_support.h"
#include "game/title_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = inputText(data, size);
    std::istringstream in(text);
    const std::vector<MapRecord> maps = readMapList(in);

    // Never more records than counted, and every name is a whole word.
    std::istringstream countIn(text);
    int count = 0;
    if (countIn >> count && count > 0 && maps.size() > static_cast<size_t>(count)) abort();
    for (const MapRecord& map : maps) {
        if (map.name.empty() || map.bossName.empty()) abort();
    }
    return 0;
}
