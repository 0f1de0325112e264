#!/bin/sh
# Replays the replay suite with the 32-bit i686 replayer under qemu-i386 and
# compares each replay's output with the .expected file beside its recording,
# byte for byte, as the x86-64 builds do in their CTest suites.
#   replays-i686.sh [--subset] [BUILD_DIR]
# BUILD_DIR is an i686 build tree (default build/i686). Without --subset every
# recording in tests/replays is replayed; with it, only those named in
# tests/replays/i686-subset, which covers the three ships and every enemy kind
# in less time. Two replays run at a time (REPLAY_JOBS changes that). Prints
# each replay's result and time, and fails if any differs.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
suite="$root/tests/replays"
subset=no
if [ "$1" = --subset ]; then
  subset=yes
  shift
fi
build=$(cd "${1:-$root/build/i686}" && pwd)
replayer="$build/tools/tethership-replay"
jobs=${REPLAY_JOBS:-2}
[ -x "$replayer" ] || { echo "no replayer at $replayer" >&2; exit 2; }
qemu=$(command -v qemu-i386) || { echo "qemu-i386 is missing (package qemu-user)" >&2; exit 2; }
file "$replayer" | grep -q 'ELF 32-bit' || { echo "$replayer is not a 32-bit program" >&2; exit 2; }

list=$(mktemp)
trap 'rm -f "$list"' EXIT
if [ "$subset" = yes ]; then
  # One name a line; '#' starts a comment. A name without its recording is a
  # fault of the list, not a reason to replay less.
  for name in $(sed 's/#.*//' "$suite/i686-subset"); do
    [ -f "$suite/$name" ] || { echo "i686-subset names $name, which is not in tests/replays" >&2; exit 2; }
    echo "$suite/$name" >> "$list"
  done
  # The list must still cover what it claims after the suite is made anew:
  # every ship, and every enemy kind that some map of the suite holds.
  kinds() {  # enemy kinds in the maps of the recordings named on stdin
    while read -r recording; do
      index=$(basename "$recording" | sed -n 's/^map\([0-9]*\)-ship[0-9]*\.rec$/\1/p')
      map=$(sed -n "$(( ${index#0} + 2 ))p" "$suite/maplist" | cut -d' ' -f1)
      grep -o '^enemy[0-9]*' "$root/gamedata/maps/$map"
    done | sort -u | tr '\n' ' '
  }
  wanted=$(ls "$suite"/*.rec | kinds)
  covered=$(kinds < "$list")
  ships=$(sed -n 's/.*-ship\([0-9]*\)\.rec$/\1/p' "$list" | sort -u | tr '\n' ' ')
  echo "i686 subset: ships $ships; $covered"
  [ "$covered" = "$wanted" ] || { echo "the subset misses enemy kinds: the suite has $wanted" >&2; exit 2; }
  [ "$ships" = "0 1 2 " ] || { echo "the subset misses ships" >&2; exit 2; }
else
  ls "$suite"/*.rec > "$list"
fi
count=$(wc -l < "$list")
[ "$count" -gt 0 ] || { echo "no recordings to replay" >&2; exit 2; }

# check-replay.sh prints one line per replay; each is timed here.
export root qemu replayer
start=$(date +%s)
status=0
xargs -P "$jobs" -I {} sh -c '
  begin=$(date +%s)
  if out=$(REPLAY_EMULATOR="$qemu" "$root/scripts/check-replay.sh" "$replayer" "$1" 2>&1); then
    echo "$out ($(( $(date +%s) - begin )) s)"
  else
    echo "FAILED: $out"
    exit 1
  fi' sh {} < "$list" || status=1
echo "i686 replays: $count recordings in $(( $(date +%s) - start )) s"
exit $status
