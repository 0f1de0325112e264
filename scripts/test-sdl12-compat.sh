#!/bin/sh
# Runs the replay suite and the real-window test against sdl12-compat, the
# SDL 1.2 over SDL 2 that most current distributions ship (Debian's package
# libsdl1.2-compat, installed beside the classic library in a folder of its
# own). The replays must print the very hashes they print with the classic
# library.
#   test-sdl12-compat.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/sse2}" && pwd)
library=$(dpkg -L libsdl1.2-compat 2>/dev/null | grep '/libSDL-1\.2\.so\.0$' || true)
if [ -z "$library" ]; then
  echo "libsdl1.2-compat is not installed (scripts/install-deps.sh test installs it)" >&2
  exit 1
fi
folder=$(dirname "$library")
LD_LIBRARY_PATH="$folder${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export LD_LIBRARY_PATH

echo "== the game and the replayer link SDL 1.2 from $folder"
for program in "$build/tethership" "$build/tools/tethership-replay"; do
  line=$(ldd "$program" | grep 'libSDL-1\.2\.so\.0')
  echo "$(basename "$program"): $line"
  case "$line" in
    *"$folder/"*) ;;
    *) echo "not the compatibility library" >&2; exit 1 ;;
  esac
done

echo "== a running game has it, and SDL 2 under it, mapped"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
(cd "$root/gamedata" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  exec "$build/tethership" > "$data/out" 2> /dev/null) &
game=$!
mapped=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
  sleep 0.5
  mapped=$(grep -o '/[^ ]*libSDL[-0-9.a-z]*\.so[.0-9]*' "/proc/$game/maps" 2>/dev/null | sort -u) || true
  [ -n "$mapped" ] && break
done
kill "$game" 2> /dev/null || true
wait "$game" 2> /dev/null || true
echo "$mapped"
echo "$mapped" | grep -q "^$folder/libSDL-1\.2\.so" || { echo "compatibility library not mapped" >&2; exit 1; }
echo "$mapped" | grep -q 'libSDL2' || { echo "SDL 2 not mapped" >&2; exit 1; }

echo "== replays on sdl12-compat"
cd "$build"
ctest -R '^replay\.' --output-on-failure

echo "== the real-window test on sdl12-compat"
/usr/bin/python3 "$root/tests/e2e/real_window.py" "$build/tethership" "$root/gamedata" \
  "$build/e2e-screenshots-sdl12-compat"
