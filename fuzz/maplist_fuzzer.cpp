// Feeds arbitrary text to the map list readers of the title screen and the
// map checker.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "fuzz_support.h"
#include "content/map_list.h"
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
    // The checker's reader, which keeps lines, reads the same records, and
    // every message it gives names the file.
    std::istringstream again(text);
    const MapListReport report = readMapListReport(again);
    if (report.records.size() != maps.size()) abort();
    for (size_t i = 0; i < maps.size(); i++) {
        const MapListRecord& r = report.records[i];
        if (r.name != maps[i].name || r.bossName != maps[i].bossName ||
            r.bossMusic != maps[i].bossMusic || r.line < 1) {
            abort();
        }
    }
    for (const std::string& message : mapListMessages("maps/maplist", report)) {
        if (message.compare(0, 13, "maps/maplist:") != 0) abort();
    }
    return 0;
}
