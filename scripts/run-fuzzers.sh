#!/bin/sh
# Builds the fuzz preset and runs every fuzz target it finds, each for the given seconds (default
# 30) on its seed corpus and on what earlier runs here have learned, as many at once as there are
# processors. A crash or a broken property fails the run; the input that did it stays in
# build/fuzz/artifacts/<target>/. Prints each target's executions in total and per second.
#   scripts/run-fuzzers.sh [seconds per target]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -- "-j$(nproc)" >/dev/null
mkdir -p "$build/logs"
rm -f "$build"/logs/*.failed

# run_target <program>: one target, its output in build/fuzz/logs/<target>.log, and
# <target>.failed beside it when it failed.
run_target() {
  name=${1##*/fuzz_}
  learned=$build/corpus/$name  # grows from run to run, outside the repository
  mkdir -p "$learned" "$build/artifacts/$name"
  set -- "$1" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name/"
  [ -f "tests/fuzz/$name.dict" ] && set -- "$@" -dict="tests/fuzz/$name.dict"
  [ -f "tests/fuzz/$name.options" ] && set -- "$@" $(cat "tests/fuzz/$name.options")
  set -- "$@" "$learned"
  [ -d "tests/fuzz/corpus/$name" ] && set -- "$@" "tests/fuzz/corpus/$name"
  "$@" >"$build/logs/$name.log" 2>&1 || touch "$build/logs/$name.failed"
}

final_stat() { sed -n "s/^stat::$1: *//p" "$build/logs/$2.log"; }

started=0
for program in "$build"/fuzzers/fuzz_*; do
  run_target "$program" &
  started=$((started + 1))
  if [ $((started % $(nproc))) -eq 0 ]; then wait; fi
done
wait

failed=""
for program in "$build"/fuzzers/fuzz_*; do
  name=${program##*/fuzz_}
  result=ok
  if [ -f "$build/logs/$name.failed" ]; then result=FAILED; failed="$failed $name"; fi
  printf '%-16s %-6s %12s execs in %s s, %8s execs/s\n' "$name" "$result" \
    "$(final_stat number_of_executed_units "$name")" "$seconds" \
    "$(final_stat average_exec_per_sec "$name")"
done
for name in $failed; do
  echo "=== $name: the input is in $build/artifacts/$name/"
  grep -E "Broken property|ERROR|SUMMARY|Test unit written" "$build/logs/$name.log" | head -12
  tail -3 "$build/logs/$name.log"
done
[ -z "$failed" ]
