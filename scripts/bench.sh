#!/bin/sh
# Builds the benchmarks in both floating-point configurations (RelWithDebInfo,
# as the normal build), runs them and prints the medians of both side by side
# with every performance target as a ratio marked PASS or MISS. It prints
# figures and asserts nothing: it fails only when a build or a run fails.
#
#   scripts/bench.sh [benchmark options...]
#
# Options go to both benchmark programs (for example
# --benchmark_filter=LevelFrame); the summary needs the whole set. Results are
# kept in build/bench-<config>/results.json and bench.txt.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
jobs=2

for config in sse2 x87; do
  x87=OFF
  [ "$config" = x87 ] && x87=ON
  dir="$root/build/bench-$config"
  echo "== $config: build"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTETHERSHIP_X87=$x87 \
    -DTETHERSHIP_BENCH=ON > /dev/null
  cmake --build "$dir" -j$jobs --target tethership_bench
done

echo "== load before the runs: $(cat /proc/loadavg)"
for config in sse2 x87; do
  dir="$root/build/bench-$config"
  echo "== $config: run (full output in $dir/bench.txt)"
  # The repetitions of all benchmarks run in random order, so that a change of
  # the machine's load during the run falls on all of them alike.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$dir/bench/tethership_bench" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$dir/results.json" --benchmark_out_format=json "$@" > "$dir/bench.txt"
done

echo "== summary"
/usr/bin/python3 "$root/bench/summarize.py" \
  "$root/build/bench-sse2/results.json" "$root/build/bench-x87/results.json"
