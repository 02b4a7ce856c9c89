#!/bin/sh
# The long fuzz run, not part of the test command: every fuzz target for 10 minutes (or the
# seconds given), then each target's executions in total and per second. The corpus each target
# has learned stays in build/fuzz/corpus/, so a later run goes on from there.
#   bench/fuzz.sh [seconds per target]
set -eu
cd "$(dirname "$0")/.."
exec scripts/run-fuzzers.sh "${1:-600}"
