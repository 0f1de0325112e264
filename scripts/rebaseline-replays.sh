#!/bin/sh
# Makes the replay suite anew after an intended change of behaviour: new
# recordings from the random player, one per map of tests/replays/maplist and
# ship, the autopilot's wins listed in tests/replays/wins (one per map and
# ship, picked by scripts/pick-replay-wins.sh), and their expected outputs.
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
# A win that is no longer a win (the content or the rules changed) stops the
# script: pick the wins again first.
grep -v '^#' "$suite/wins" | while read -r map ship seed; do
  name=win-$map-ship$ship
  report=$(cd "$data" && "$build/tools/tethership-playtest" --policy autopilot --map "$map" \
    --ship "$ship" --seed "$seed" --max-seconds 300 --record "$suite/$name.rec")
  outcome=$(echo "$report" | grep -E '^(outcome|time) ' | tr '\n' ' ')
  case $outcome in
    "outcome win "*) ;;
    *) echo "$name (seed $seed) is no longer a win: $outcome" >&2; exit 1 ;;
  esac
  (cd "$data" && "$build/tools/tethership-replay" --every 100 "$suite/$name.rec") \
    > "$suite/$name.expected"
  echo "$name: $outcome"
done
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
# One more that pauses: P at level frame 200, P again at 350, the input focus
# lost at 500, back with P at 650. The hashes at frames 200 and 300, and at
# 500 and 600, are the same: nothing moves while the game is paused.
name=pause-map00-ship1
(cd "$data" && "$build/tools/tethership-record" --random 2001 1 0 "$frames" \
  "$suite/$name.rec" --pause 200 150)
(cd "$data" && "$build/tools/tethership-replay" --every 100 "$suite/$name.rec") \
  > "$suite/$name.expected"
echo "$name: $(tail -n 8 "$suite/$name.expected" | head -n 1)"
