#!/bin/sh
# Builds the game and starts it from its game data folder.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" play
cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release \
  -DTETHERSHIP_TESTS=OFF -DTETHERSHIP_BENCH=OFF > /dev/null
cmake --build "$root/build/play" --target tethership -j2
cd "$root/gamedata"
exec "$root/build/play/tethership"
