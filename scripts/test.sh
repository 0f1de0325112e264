#!/bin/sh
# Builds and runs every test, in both floating-point configurations.
set -e
start=$(date +%s)
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
jobs=2

echo "== the source folders form layers"
"$root/scripts/check-layers.py"

for config in sse2 x87; do
  x87=OFF
  [ "$config" = x87 ] && x87=ON
  echo "== $config: build"
  cmake -S "$root" -B "$root/build/$config" -DTETHERSHIP_X87=$x87 > /dev/null
  cmake --build "$root/build/$config" -j$jobs
  echo "== $config: tests"
  (cd "$root/build/$config" && ctest -j$jobs --output-on-failure)
done

echo "== replays and the real window on sdl12-compat (SDL 1.2 over SDL 2)"
"$root/scripts/test-sdl12-compat.sh" "$root/build/sse2"

echo "== the x87 build really computes with the x87 unit"
fld=$(objdump -d "$root/build/x87/tethership" | grep -c '\bfld' || true)
echo "x87 load instructions in the game: $fld"
[ "$fld" -gt 0 ]

echo "== both builds compute bit-identical results"
sse2=$("$root/build/sse2/tools/fp_fingerprint")
x87=$("$root/build/x87/tools/fp_fingerprint")
echo "sse2: $sse2"
echo "x87:  $x87"
[ "$sse2" = "$x87" ]

echo "== fuzzing the text readers"
"$root/scripts/fuzz.sh" 30
echo "== sanitizers and valgrind"
"$root/scripts/sanitize.sh"

echo "== Debian packages: build, lintian, validators, the unpacked game"
"$root/scripts/package-test.sh"

echo "== all tests passed in $(( $(date +%s) - start )) s"
