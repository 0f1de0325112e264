// The game's version, as "tethership --version" prints it. The build may
// define it (from the package's changelog); this is the fallback.
#pragma once

#ifndef TETHERSHIP_VERSION
#define TETHERSHIP_VERSION "0.1.0"
#endif
