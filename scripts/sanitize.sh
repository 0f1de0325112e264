#!/bin/sh
# Memory and undefined-behaviour checks of the whole project.
#
#   scripts/sanitize.sh
#
# 1. Builds the game, its tools and its tests with AddressSanitizer and
#    UndefinedBehaviorSanitizer (g++, build/asan) and runs every unit test
#    there, leak checking included. Any sanitizer report fails the script,
#    also one from a program that a test runs as a subprocess: reports go to
#    files in build/asan/sanitizer-logs, which must stay empty.
# 2. Builds the recording tools without sanitizers (build/valgrind), records
#    a headless game played by the random player and replays it under
#    valgrind memcheck, which must report no error and no block definitely
#    lost.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=2
start=$(date +%s)
elapsed() { echo "($(($(date +%s) - start)) s)"; }

asan="$root/build/asan"
logs="$asan/sanitizer-logs"
echo "== sanitize: build with AddressSanitizer + UndefinedBehaviorSanitizer $(elapsed)"
# Unoptimised with line tables only: a third of the build time of -O2 -g,
# and the tests still run quickly since most of their time is spent in SDL.
# Float to integer conversions out of range are checked too (g++ leaves them
# out of -fsanitize=undefined); the game truncates floats to ints in many places.
# Without optimisation g++ cannot see the ranges of snprintf arguments and warns
# of truncations that cannot happen; the optimised builds keep that warning.
cmake -S "$root" -B "$asan" -DTETHERSHIP_SANITIZE=ON -DTETHERSHIP_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow -Wno-format-truncation" > /dev/null
cmake --build "$asan" -j$jobs

echo "== sanitize: unit tests $(elapsed)"
rm -rf "$logs"
mkdir -p "$logs"
# SDL and its libraries are built without frame pointers: the slow unwinder
# gives allocation stacks that reach the game's code (and the suppressions).
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:log_path=$logs/asan"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
tests_ok=yes
(cd "$asan" && ctest -j$jobs --output-on-failure) || tests_ok=no
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
reports=$(ls "$logs" | wc -l)
if [ "$reports" -gt 0 ]; then
  for f in "$logs"/*; do
    echo "---- $f"
    cat "$f"
  done
fi
echo "sanitizer reports: $reports"
if [ "$tests_ok" != yes ] || [ "$reports" -gt 0 ]; then
  echo "sanitize: FAILED (unit tests under the sanitizers)"
  exit 1
fi

plain="$root/build/valgrind"
echo "== sanitize: build the recording tools for valgrind $(elapsed)"
cmake -S "$root" -B "$plain" -DTETHERSHIP_TESTS=OFF -DTETHERSHIP_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" > /dev/null
cmake --build "$plain" -j$jobs --target tethership-record tethership-replay

echo "== sanitize: replay under valgrind memcheck $(elapsed)"
recording="$plain/sanitize-recording.txt"
# Seed 11, third ship, second map, 1500 frames (about 25 s of play).
(cd "$root/gamedata" && "$plain/tools/tethership-record" --random 11 2 1 1500 "$recording" > /dev/null)
# No suppressions: nothing outside the game showed up in this run so far.
status=0
(cd "$root/gamedata" && valgrind --tool=memcheck --leak-check=full \
  --errors-for-leak-kinds=definite --error-exitcode=99 --log-file="$plain/valgrind.log" \
  "$plain/tools/tethership-replay" "$recording" > "$plain/replay.out") || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|no leaks are possible" "$plain/valgrind.log"
tail -n 1 "$plain/replay.out"
if [ "$status" -ne 0 ]; then
  cat "$plain/valgrind.log"
  echo "sanitize: FAILED (valgrind replay, status $status)"
  exit 1
fi
echo "== sanitize: all clean $(elapsed)"
