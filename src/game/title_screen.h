// The title screen: choose a ship and a map from "maps/maplist" and the
// player's own map list.
#pragma once

#include <SDL/SDL.h>

#include <istream>
#include <string>
#include <vector>

// One entry of the map list "maps/maplist".
struct MapRecord {
    std::string name;      // map file under "maps/", also shown on the title screen
    std::string bossName;  // boss map file under "maps/"
    int bossMusic;         // boss music track number
    int line = 0;          // of the map name in its list
    std::string list;      // the list's path, set by whoever reads it from a file
};

// Reads the map list: a count, then records of map name, boss map name and
// boss music, as free-form tokens. At most the counted records are used; a
// count that is missing, 0 or less, or larger than the records present is
// repaired to the number of complete records read.
std::vector<MapRecord> readMapList(std::istream& in);

// The records of the player's own map list (data_folders.h), empty when there
// is none.
std::vector<MapRecord> playerMapRecords();

void titleScreen(SDL_Surface* screen, char* shipSpritePath, int* difficulty, std::string* mapPath);
