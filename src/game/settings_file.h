// The player's settings file: options as on the command line, one a line,
// read before the command line (which wins). The game never writes it.
#pragma once

#include <cstdio>
#include <istream>
#include <string>

#include "game/options.h"

// $XDG_CONFIG_HOME/tethership/options, or ~/.config/tethership/options when
// XDG_CONFIG_HOME is unset, empty or not absolute; "" without a home.
std::string settingsFilePath();
// Reads the lines of in ('#' starts a comment, blank lines are fine). A line
// with a fault is reported on err as "tethership: NAME:LINE: reason; line
// ignored" and changes nothing; the others apply in order.
void readSettings(std::istream& in, const std::string& name, GameOptions* read, FILE* err);
// The settings file, if there is one.
void readSettingsFile(GameOptions* read, FILE* err);
