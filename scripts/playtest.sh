#!/bin/sh
# Plays every shipped map (ordinary and boss) with every ship and several
# seeds under each policy with tools/tethership-playtest, two runs at a time,
# and prints one table per policy.
#   playtest.sh BUILD_DIR [POLICY ...]     (default: idle random autopilot)
# POLICY is idle, random, autopilot or human.
# Environment: SEEDS (10), JOBS (2), MAX_SECONDS (300), MAPS (all, by name),
# KEEP=DIR keeps every run's report there, FLAGS are added to every run's
# options (e.g. FLAGS=--no-delay to study the human policy without its delay).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift
policies=${*:-idle random autopilot}
seeds=${SEEDS:-10}
jobs=${JOBS:-2}
max=${MAX_SECONDS:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/replay-data.sh" "$work/data"
# Campaign order: each map, then its boss map.
maps=${MAPS:-$(awk 'NR > 1 && NR <= 8 { print $1; print $2 }' "$root/gamedata/maps/maplist")}
mkdir -p "$work/runs"
for policy in $policies; do
  for map in $maps; do
    for ship in 0 1 2; do
      seed=1
      while [ "$seed" -le "$seeds" ]; do
        echo "$policy $map $ship $seed $max"
        seed=$((seed + 1))
      done
    done
  done
done > "$work/jobs"
started=$(date +%s)
# shellcheck disable=SC2016
FLAGS=${FLAGS:-} xargs -P "$jobs" -L 1 sh -c 'cd "$0/data" && "$1" --policy "$2" --map "$3" --ship "$4" --seed "$5" \
  --max-seconds "$6" $FLAGS > "$0/runs/$2.$3.$4.$5" 2>/dev/null || echo "outcome crash" >> "$0/runs/$2.$3.$4.$5"' \
  "$work" "$build/tools/tethership-playtest" < "$work/jobs" 2>/dev/null || true
ended=$(date +%s)
runs=$(wc -l < "$work/jobs")
python3 "$root/scripts/playtest_table.py" "$work/runs" "$policies" "$maps" "$seeds"
echo "$runs runs in $((ended - started)) s on $jobs cores ($(echo "$ended $started $runs $jobs" |
  awk '{ printf "%.2f", ($1 - $2) * $4 / $3 }') s per run)"
if [ -n "$KEEP" ]; then mkdir -p "$KEEP" && cp "$work"/runs/* "$KEEP"/; fi
