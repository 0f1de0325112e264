#!/bin/sh
# Plays every map of the replay suite's map list with every ship under the
# playtest autopilot for several seeds, and writes tests/replays/wins: for
# each map and ship the seed of the shortest win (short wins keep the test
# command fast). Pairs without a win are listed on stderr and left out.
#   pick-replay-wins.sh BUILD_DIR [SEEDS] [MAX_SECONDS]
# RUNS=DIR takes the runs from a folder kept by scripts/playtest.sh (KEEP=DIR,
# with the autopilot) instead of playing them again.
# Then scripts/rebaseline-replays.sh records the wins into the suite.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seeds=${2:-10}
max=${3:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
maps=$(awk 'NR > 1 && NR <= 8 { print $1; print $2 }' "$root/tests/replays/maplist")
for map in $maps; do
  for ship in 0 1 2; do
    seed=1
    while [ "$seed" -le "$seeds" ]; do
      echo "$map $ship $seed"
      seed=$((seed + 1))
    done
  done
done > "$work/jobs"
mkdir -p "$work/runs"
if [ -n "$RUNS" ]; then
  for f in "$RUNS"/autopilot.*; do cp "$f" "$work/runs/${f#"$RUNS"/autopilot.}"; done
else
"$root/scripts/replay-data.sh" "$work/data"
# shellcheck disable=SC2016
xargs -P "${JOBS:-2}" -L 1 sh -c 'cd "$0/data" && "$1" --policy autopilot --map "$3" --ship "$4" \
  --seed "$5" --max-seconds "$2" > "$0/runs/$3.$4.$5" 2>/dev/null || true' \
  "$work" "$build/tools/tethership-playtest" "$max" < "$work/jobs"
fi
{
  echo "# map ship seed: the autopilot's shortest win of seeds 1-$seeds, at most $max s (scripts/pick-replay-wins.sh)"
  for map in $maps; do
    for ship in 0 1 2; do
      best=$(for f in "$work/runs/$map.$ship".*; do
        if grep -q '^outcome win' "$f"; then
          echo "$(awk '$1 == "time" { print $2 }' "$f") ${f##*.}"
        fi
      done | sort -n | head -n 1)
      if [ -n "$best" ]; then
        echo "$map $ship ${best#* }"
      else
        echo "no win: $map ship $ship" >&2
      fi
    done
  done
} > "$root/tests/replays/wins"
cat "$root/tests/replays/wins"
