#!/bin/bash
# The Windows desktop program's batch on its real window under wine (background option off)
# beside QuellixCmd.exe under wine on the same 100,000-file tree, with the longest time the window
# went without a message pump. Both are timed from outside, less the time wine takes to start and
# end a program that does nothing (QuellixCmd.exe without parameters); the window's own clock
# gives the batch alone.
#   bench/win32_batch.sh [scratch folder]
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine makes windows only on an X display: the script runs itself on one of its own.
[ -n "${QUELLIX_WINE_DISPLAY:-}" ] || exec scripts/with-xvfb.sh "$0" "$@"
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target quellixcmd bench_win32_batch >/dev/null
build=$PWD/build/windows-x64
wine=$(sed -n 's/^QUELLIX_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=$QUELLIX_WINE_DISPLAY
cmd=$build/console/QuellixCmd.exe
gui=$build/bench/win32/bench_win32_batch.exe
scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
mkdir -p "$scratch"
T="$scratch/T"
runs=${RUNS:-3}

# Wine shows the Linux file system as drive Z:.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
. bench/batch_trees.sh

"$wine" "$cmd" >/dev/null  # the prefix and the server are up before the first timing
: >"$scratch/start"
for _ in $(seq "$runs"); do
  start=$(date +%s%N); "$wine" "$cmd" >/dev/null; seconds_since "$start" >>"$scratch/start"
done
wine_start=$(median <"$scratch/start")
echo "== wine starts and ends a program in $wine_start s (median of $runs); subtracted below"

echo "== 100,000 empty files in 1,000 folders, $runs runs each, alternating"
: >"$scratch/console" && : >"$scratch/gui" && : >"$scratch/batch" && : >"$scratch/gap"
for _ in $(seq "$runs"); do
  make_tree 1000 100
  start=$(date +%s%N); "$wine" "$cmd" /path "$(winpath "$T")" /r /q
  echo "$(seconds_since "$start") - $wine_start" | bc | tee -a "$scratch/console" | sed 's/^/  QuellixCmd.exe: /; s/$/ s/'
  make_tree 1000 100
  start=$(date +%s%N); line=$("$wine" "$gui" "$(winpath "$T")" 2>/dev/null | tr -d '\r')
  echo "$(seconds_since "$start") - $wine_start" | bc >>"$scratch/gui"
  echo "  Quellix.exe: $(tail -1 "$scratch/gui") s; $line"
  awk '{print $2}' <<<"$line" >>"$scratch/batch"
  awk '{print $8}' <<<"$line" >>"$scratch/gap"
done
console=$(median <"$scratch/console")
gui=$(median <"$scratch/gui")
echo "  QuellixCmd.exe /path T /r /q   median $console s"
echo "  Quellix.exe, whole program     median $gui s   (the batch alone $(median <"$scratch/batch") s)"
echo "  longest gap between pumps      $(sort -n "$scratch/gap" | tail -1) ms"
echo "  ratio Quellix / QuellixCmd     $(echo "scale=2; $gui / $console" | bc) (medians)"
rm -rf "$T"
