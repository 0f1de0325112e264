#!/bin/sh
# Makes the replay suite anew after an intended change of behaviour: new
# recordings from the random player, one per map of tests/replays/maplist and
# ship, and their expected outputs.
#   rebaseline-replays.sh BUILD_DIR [FRAMES]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
frames=${2:-900}
suite="$root/tests/replays"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$root/scripts/replay-data.sh" "$data"
rm -f "$suite"/*.rec "$suite"/*.expected
maps=$(head -n 1 "$suite/maplist")
index=0
while [ "$index" -lt "$maps" ]; do
  for ship in 0 1 2; do
    # Every map with one ship in turn; the first map with all three.
    if [ "$index" -eq 0 ] || [ $(( index % 3 )) -eq "$ship" ]; then
      name=$(printf 'map%02d-ship%d' "$index" "$ship")
      seed=$(( 1000 + 10 * index + ship ))
      (cd "$data" && "$build/tools/tethership-record" --random "$seed" "$ship" "$index" \
        "$frames" "$suite/$name.rec")
      (cd "$data" && "$build/tools/tethership-replay" --every 100 "$suite/$name.rec") \
        > "$suite/$name.expected"
      echo "$name: $(tail -n 8 "$suite/$name.expected" | head -n 1)"
    fi
  done
  index=$(( index + 1 ))
done
