// The title screen: choose a ship and a map from "maps/maplist".
#pragma once

#include <SDL/SDL.h>

#include <string>

void titleScreen(SDL_Surface* screen, char* shipSpritePath, int* difficulty,
                 std::string* mapPath);
