// What one map may ask of the game. Maps are shared and edited by players, so
// no map may make the game run out of memory, stall its frames or feed its
// physics numbers it cannot hold. The map reader enforces these limits and
// names every entry that meets one in a warning line; the map checker lists
// the same. docs/modding.md gives them to map makers.
#pragma once

// Objects (mines, enemies, planets, suns, black holes) one map may make;
// entries beyond are read but make nothing. Enemies of kinds 1 to 3 add their
// gun turrets on top.
const int MAX_MAP_OBJECTS = 250;

// Values an entry may hold: an entry with a value outside makes nothing.
const float MAX_MAP_COORDINATE = 1e6f;  // |x|, |y| of every entry and the spawn
const float MIN_WORLD_SIDE = 100.0f;    // width and height of "world"
const float MAX_WORLD_SIDE = 1e6f;
const float MAX_MAP_SPEED = 100.0f;   // |vx|, |vy| in px/ms of the spawn and enemies
const float MAX_MAP_ANGLE = 1e4f;     // |angle| of enemies, in radians
const float MAX_BODY_MASS = 1e16f;    // |mass| of planets, suns and black holes
const float MAX_BODY_RADIUS = 1e5f;   // radius of planets, suns and black holes (and >= 0)

// Drawing. A planet's or sun's image is its tuning image scaled to its
// radius. One scaled image is at most MAX_SCALED_SIDE pixels wide and high,
// and all of one level together hold at most MAX_LEVEL_IMAGE_PIXELS (4 bytes
// each): a body beyond either is played at its full size but drawn smaller.
const double MAX_SCALED_SIDE = 8192.0;
const double MAX_LEVEL_IMAGE_PIXELS = 48.0 * 1024 * 1024;

// A black hole's lens costs a table and two pictures of its whole square
// (six radii wide) and the bending of every pixel of it in every frame it is
// in view. Lenses are drawn for radii up to MAX_LENS_RADIUS while the squares
// of one level add up to at most MAX_LEVEL_LENS_PIXELS; a black hole beyond
// is played at its full size and drawn as its black core alone.
const float MAX_LENS_RADIUS = 250.0f;
const double MAX_LEVEL_LENS_PIXELS = 1500.0 * 1500.0;

// A map gets at most this many warning lines about its entries, then one
// that says how many more there were.
const int MAX_MAP_WARNINGS = 20;
