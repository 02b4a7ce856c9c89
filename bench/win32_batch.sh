#!/bin/bash
# The Windows desktop program's batch on its real window under wine (background option off)
# against QuellixCmd.exe under wine, both with their default workers, in paired runs on the same
# 100,000-file tree, with the longest time the window went without a message pump. The window's
# own clock times the batch; QuellixCmd.exe is timed from outside, less the time wine takes to
# start and end a program that does nothing (QuellixCmd.exe without parameters). The desktop
# program's whole run, timed the same way, is shown beside: it adds the window's start and end.
# Wine runs in a throwaway prefix that reaches nothing but the scratch folder (as D:), made by
# ../shared/tools/wine-scratch-prefix.sh (or the script named in WINE_SCRATCH_PREFIX).
#   bench/win32_batch.sh [scratch folder]
#   RUNS=n pairs (default 3); SCALE=n divides the folders by n (a quick look: RUNS=1 SCALE=20).
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine makes windows only on an X display: the script runs itself on one of its own.
[ -n "${QUELLIX_WINE_DISPLAY:-}" ] || exec scripts/with-xvfb.sh "$0" "$@"
prefix_tool=$(realpath "${WINE_SCRATCH_PREFIX:-../shared/tools/wine-scratch-prefix.sh}")
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target quellixcmd bench_win32_batch >/dev/null
build=$PWD/build/windows-x64
wine=$(sed -n 's/^QUELLIX_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
. bench/batch_trees.sh
use_scratch "$@"
runs=${RUNS:-3}
folders=$((1000 / ${SCALE:-1}))

eval "$("$prefix_tool" "$scratch")"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$HOME" "$scratch"; rmdir "$(dirname "$WINEPREFIX")"' EXIT
export DISPLAY=$QUELLIX_WINE_DISPLAY
# The programs are copied into the prefix: its C: is the only other drive it has.
mkdir -p "$WINEPREFIX/drive_c/quellix"
cp "$build/console/QuellixCmd.exe" "$build/bench/win32/bench_win32_batch.exe" "$WINEPREFIX/drive_c/quellix/"
cmd='C:\quellix\QuellixCmd.exe'
gui='C:\quellix\bench_win32_batch.exe'
win_T='D:\T'

"$wine" "$cmd" >/dev/null  # the prefix and the server are up before the first timing
: >"$scratch/start"
for _ in $(seq "$runs"); do seconds "$wine" "$cmd" >>"$scratch/start"; done
wine_start=$(median <"$scratch/start")
echo "== wine starts and ends a program in $wine_start s (median of $runs); subtracted below"

# less_start <seconds>: less wine's start, never below a millisecond.
less_start() { awk -v t="$1" -v s="$wine_start" 'BEGIN {d = t - s; printf "%.3f\n", (d > 0.001 ? d : 0.001)}'; }
time_console() {
  local took
  took=$(seconds "$wine" "$cmd" /path "$win_T" /r /q) && less_start "$took"
}
# Prints the batch's seconds by the window's clock; its line goes to the lines file, the whole
# program's seconds to the file whole.
time_gui() {
  local start line
  start=$(date +%s%N)
  line=$("$wine" "$gui" "$win_T" 2>/dev/null | tr -d '\r') || { echo "  $line" >&2; return 1; }
  less_start "$(seconds_since "$start")" >>"$scratch/whole"
  echo "$line" >>"$scratch/lines"
  field batch <<<"$line"
}

echo "== $((folders * 100)) empty files in $folders folders: Quellix.exe / QuellixCmd.exe /r /q," \
  "default workers ($(default_workers)), $runs pairs"
load
: >"$scratch/lines" && : >"$scratch/whole"
paired "$runs" "$folders 1 100 0" "Quellix.exe batch" time_gui QuellixCmd.exe time_console
echo "  Quellix.exe, the whole program: median $(median <"$scratch/whole") s"
batch_notes "$scratch/lines"
load
