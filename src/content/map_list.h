// The map list "maps/maplist": a count, then per map its name, the name of
// its boss map and the boss level's music number (1..9), as white-space
// separated words. This reader keeps the line of every record so that
// messages can point at it; the title screen and the map checker use it.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct MapListRecord {
    std::string name;
    std::string bossName;
    int bossMusic = 0;
    int line = 0;  // of the map name
};

struct MapListReport {
    bool countRead = false;  // false for an empty list or one that starts with no number
    int count = 0;
    int countLine = 0;
    std::string badCount;  // the first word when it is no whole number
    // Records as the game reads them: at most count of them when count > 0,
    // until the file ends or a music number cannot be read.
    std::vector<MapListRecord> records;
    int recordsInFile = 0;  // records the file holds, read or not
    // A record whose music number is no whole number ("" if none).
    std::string badMusic;
    int badMusicLine = 0;
    bool cutRecord = false;  // the file ends inside a record
    int cutLine = 0;
};

// Reads a map list to its end. Never prints.
MapListReport readMapListReport(std::istream& in);

// The faults of the list itself, as "path:line: text" lines: a count that is
// missing or does not match the records, a record cut short, a music number
// that is not a whole number from 1 to 9. (Whether the maps exist is for the
// caller, who knows where to look.)
std::vector<std::string> mapListMessages(const std::string& path, const MapListReport& report);
