// Where the game finds maps and map lists: the shipped data folder (the
// working directory, where the launcher starts the game) and the player's own
// folder, $XDG_DATA_HOME/tethership (by default ~/.local/share/tethership),
// which holds maps/ and maps/maplist of the player's making. The game, its
// title screen and the map checker all look maps up here.
#pragma once

#include <string>

// The player's data folder, without a trailing slash; "" when neither
// XDG_DATA_HOME nor HOME is set. The folder need not exist.
std::string playerDataFolder();

// The player's map list, "" when there is no player folder.
std::string playerMapListPath();

// The file of the map called name: the player's maps/NAME when that file
// exists, else the shipped "maps/NAME" (so without a player's map the path
// is the one the game always used).
std::string mapFilePath(const std::string& name);

// Whether path names a regular file that can be opened for reading.
bool isReadableFile(const std::string& path);

// When the player's map called name hides a shipped one of the same name, a
// line saying which one is played; "" otherwise.
std::string mapChoiceNote(const std::string& name);
