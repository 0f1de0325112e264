// What the tuning file "data" may ask of the game. Like maps, tuning files are
// edited by players; every value has a range, chosen so that no file within
// them can stall a frame of any shipped map or fill the memory (the figures
// are in docs/modding.md, measured with tethership-mapcost --tuning). A file
// with a value outside its range is refused at start-up, naming the value.
#pragma once

struct TuningRange {
    double low;
    double high;
};

// Sizes, in pixels. The mine image is scaled by 15 / mine radius and a planet
// or sun image by radius / base radius; small references make large images.
const TuningRange RANGE_SHIP_RADIUS = {1, 100};
const TuningRange RANGE_ENEMY_RADIUS = {1, 200};
const TuningRange RANGE_HOOK_RADIUS = {1, 100};
const TuningRange RANGE_NODE_RADIUS = {1, 100};
const TuningRange RANGE_MINE_RADIUS = {5, 1000};
const TuningRange RANGE_BASE_RADIUS = {10, 10000};
const TuningRange RANGE_UNUSED_BASE_RADIUS = {0, 10000};
const TuningRange RANGE_TURRET_PIVOT = {-500, 500};

// Forces and the pull of gravity are divided by masses.
const TuningRange RANGE_MASS = {0.1, 1e6};
const TuningRange RANGE_HEALTH = {1, 1e6};

// Speeds in pixels per ms, thrust in pixels per ms per ms, turning in radians
// per ms.
const TuningRange RANGE_SHIP_MAX_SPEED = {0.01, 5};
const TuningRange RANGE_HOOK_SPEED = {0.01, 10};
const TuningRange RANGE_UNUSED_SPEED = {0, 10};
const TuningRange RANGE_THRUST = {0, 1};
const TuningRange RANGE_ROTATION_SPEED = {0, 1};
const TuningRange RANGE_HOOK_DISTANCE = {10, 5000};

// Every shot is an Object that is stepped, tested for hits and drawn; a
// reload time of 0 fires one every millisecond.
const TuningRange RANGE_RELOAD_TIME = {100, 600000};
const TuningRange RANGE_UNUSED_TIME = {0, 600000};

// Every chain draws this many link images in every frame it is in view.
const TuningRange RANGE_CHAIN_LINKS = {1, 100};
