#!/bin/sh
# Replays one recording of the replay suite and compares what the replayer
# prints with the expected output committed beside it.
#   check-replay.sh REPLAYER RECORDING
# REPLAY_EMULATOR, when set, runs the replayer (qemu-i386 for the i686 build).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
replayer=$1
recording=$2
expected=${recording%.rec}.expected
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$root/scripts/replay-data.sh" "$data"
actual="$data/actual"
(cd "$data" && ${REPLAY_EMULATOR:+"$REPLAY_EMULATOR"} "$replayer" --every 100 "$recording") > "$actual"
if ! cmp -s "$expected" "$actual"; then
  echo "replay of $(basename "$recording") differs from $(basename "$expected"):"
  diff "$expected" "$actual" | head -40
  exit 1
fi
echo "replay of $(basename "$recording"): $(grep -c '^frame' "$actual") hashes match"
