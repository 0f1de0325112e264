#!/bin/sh
# Builds and runs every test, in every floating-point configuration: SSE2,
# x87 on x86-64, and the 32-bit i686 build without SSE under qemu-i386.
#   TETHERSHIP_I686_REPLAYS=all scripts/test.sh   replays the whole suite
#       under qemu-i386 instead of the subset tests/replays/i686-subset
set -e
start=$(date +%s)
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
jobs=2
stage_start=$start
stage() {  # prints the time of the stage that ends and names the next one
  now=$(date +%s)
  [ -z "$stage_name" ] || echo "-- $stage_name: $((now - stage_start)) s"
  stage_name=$1
  stage_start=$now
  [ -z "$1" ] || echo "== $1"
}

stage "the source folders form layers"
"$root/scripts/check-layers.py"

for config in sse2 x87; do
  x87=OFF
  [ "$config" = x87 ] && x87=ON
  stage "$config: build"
  cmake -S "$root" -B "$root/build/$config" -DTETHERSHIP_X87=$x87 > /dev/null
  cmake --build "$root/build/$config" -j$jobs
  stage "$config: tests"
  (cd "$root/build/$config" && ctest -j$jobs --output-on-failure)
done

stage "i686: build (32-bit, no SSE)"
cmake -S "$root" -B "$root/build/i686" -DTETHERSHIP_I686=ON > /dev/null
cmake --build "$root/build/i686" -j$jobs

stage "replays on sdl12-compat (SDL 1.2 over SDL 2)"
"$root/scripts/test-sdl12-compat.sh" "$root/build/sse2"

stage "the x87 build computes without SSE arithmetic"
"$root/scripts/check-no-sse.sh" arithmetic "$root/build/x87/tethership" \
  "$root/build/x87/tools/tethership-replay"
stage "the i686 build has no SSE instruction at all"
"$root/scripts/check-no-sse.sh" none "$root/build/i686/tethership" \
  "$root/build/i686/tools/tethership-replay"

stage "all builds compute bit-identical results"
sse2=$("$root/build/sse2/tools/fp_fingerprint")
x87=$("$root/build/x87/tools/fp_fingerprint")
i686=$(qemu-i386 "$root/build/i686/tools/fp_fingerprint")
echo "sse2: $sse2"
echo "x87:  $x87"
echo "i686: $i686"
[ "$sse2" = "$x87" ] && [ "$sse2" = "$i686" ]

if [ "${TETHERSHIP_I686_REPLAYS:-subset}" = subset ]; then
  stage "i686: replay subset under qemu-i386"
  "$root/scripts/replays-i686.sh" --subset "$root/build/i686"
else
  stage "i686: replay suite under qemu-i386"
  "$root/scripts/replays-i686.sh" "$root/build/i686"
fi

stage "fuzzing the text readers and whole levels"
"$root/scripts/fuzz.sh" 30
stage "sanitizers and valgrind"
"$root/scripts/sanitize.sh"
stage "Debian packages: build, lintian, validators, the unpacked game"
"$root/scripts/package-test.sh"
stage ""

echo "== all tests passed in $(( $(date +%s) - start )) s"
