// The title -> level -> end screen cycle: level set-up from a map, the ship's
// assembly, the end screens and the level end that disposes of the world.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

extern bool bossLevel;           // the next (or current) level is the boss level
extern std::string bossMapPath;  // "maps/" + boss map of the chosen map
extern int bossMusic;            // its music track number 1..9
extern std::string mapPath;      // the map being played
extern char shipSpritePath[32];  // "sprites/ship%d.png"
extern SDL_Surface* shipSprite;  // loaded anew for every level

// Time an end screen stays up, in ms: it is flipped until more than this has
// passed.
const Uint32 END_SCREEN_TIME = 4999;

// Makes the first level the map called name (looked up as the title screen
// does; a name with a '/' is a path) with ship 1..3, instead of the first
// title screen. False, after a message on err, when there is no such map.
bool prepareDirectStart(const std::string& name, int ship, FILE* err);
// Cycle start: title screen (or the boss map), ship image, map file.
void startLevel();
// Builds ship, hooks, turret and flame and attaches them.
void assembleShip();
// Runs frames until the level ends; shows the end screen if there is one.
void runLevel();
// Flips image over the last frame for five seconds, reading no events.
void showEndScreen(SDL_Surface* image);
// Decides on the boss level and disposes of the whole world.
void endLevel();
// Empties every list and deletes every Object, Spring and Connector of the
// world (the hooks through the ship, never twice).
void disposeWorld();
// The world and the images made for this level only (the ship's, the map's).
void disposeLevel();
// One whole level: start, assembly, frames, end.
void playLevel();
// The endless cycle; it ends only through exit.
void levelCycle();
