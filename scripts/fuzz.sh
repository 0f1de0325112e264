#!/bin/sh
# Fuzzes the game's three text readers (tuning file, map files, map list) and
# whole levels of any map (the level target).
#
#   scripts/fuzz.sh [SECONDS]
#
# Builds the libFuzzer targets of fuzz/ with clang and AddressSanitizer +
# UndefinedBehaviorSanitizer in build/fuzz, replays every input kept under
# fuzz/regressions/<target>/, then fuzzes each target for SECONDS (default 30)
# starting from its seed corpus fuzz/corpus/<target>/ (the level target also
# from the map corpus and the shipped maps). Any crash, sanitizer report,
# leak, out-of-memory or hang fails the script, and so does a level whose
# positions or velocities stop being finite; the input that caused it is left
# in build/fuzz/findings/. See fuzz/README.md for longer runs.
#
# FUZZ_MUTATED names the targets that are fuzzed (default: all); the others
# only run their seeds once each.
set -e
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
clang=${CXX_FUZZ:-clang++-14}
targets="tuning map maplist level"
mutated=${FUZZ_MUTATED:-$targets}

# Seed folders of a target: its own corpus, and for whole levels also the
# map corpus and the shipped maps.
seeds() {
  echo "$root/fuzz/corpus/$1"
  [ "$1" = level ] && echo "$root/fuzz/corpus/map" "$root/gamedata/maps"
  return 0
}
# Limits per target: a level may take longer and more memory than a reader,
# but one input over 60 s (under the sanitizers) or one allocation over
# 600 MB is a finding.
limits() {
  if [ "$1" = level ]; then
    echo "-timeout=60 -report_slow_units=10 -rss_limit_mb=2048 -malloc_limit_mb=600"
  else
    echo "-timeout=60 -report_slow_units=60 -rss_limit_mb=2048"
  fi
}

if ! command -v "$clang" > /dev/null; then
  echo "fuzz: $clang not found (apt-get install clang-14 libclang-rt-14-dev)"
  exit 1
fi

echo "== fuzz: build ($clang)"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$clang" > /dev/null
cmake --build "$build" -j2

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
findings="$build/findings"
work="$build/run"
rm -rf "$work"
mkdir -p "$findings" "$work"

for target in $targets; do
  fuzzer="$build/fuzz_$target"
  regressions="$root/fuzz/regressions/$target"
  if [ -n "$(ls -A "$regressions" 2> /dev/null)" ]; then
    echo "== fuzz $target: replay $(ls "$regressions" | wc -l) regression inputs"
    # Each file runs once; the first failure stops the script.
    (cd "$work" && "$fuzzer" $(limits $target) "$regressions"/* > "$work/$target-replay.log" 2>&1) || {
      cat "$work/$target-replay.log"
      echo "fuzz $target: a regression input fails again"
      exit 1
    }
  fi
done

status=0
summary=""
for target in $targets; do
  mkdir -p "$work/corpus-$target"
  if echo " $mutated " | grep -q " $target "; then
    echo "== fuzz $target: $seconds s"
    run="-max_total_time=$seconds"
    span="in $seconds s"
  else
    echo "== fuzz $target: its seeds once each"
    run="-runs=0"
    span="of its seeds"
  fi
  # New inputs go to the scratch corpus only; the committed seeds stay as they are.
  if (cd "$work" && "$build/fuzz_$target" $run $(limits $target) \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$work/corpus-$target" $(seeds $target) > "$work/$target.log" 2>&1); then
    result=ok
  else
    result=FAILED
    status=1
    tail -n 60 "$work/$target.log"
    echo "fuzz $target: finding kept in $findings/ (add it to fuzz/regressions/$target/ once fixed)"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  line="fuzz $target: $result, ${runs:-?} executions $span, corpus $(ls "$work/corpus-$target" | wc -l) new inputs"
  echo "$line"
  summary="$summary$line
"
done

echo "== fuzz summary"
printf '%s' "$summary"
exit $status
