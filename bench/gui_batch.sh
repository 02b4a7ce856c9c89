#!/bin/bash
# The desktop program's batch (headless, background option off) beside quellixcmd on the same
# 100,000-file tree, with the longest time the window went without a message pump; then the
# pumps during a 35-pass secure deletion of a 256 MiB file.
#   bench/gui_batch.sh [scratch folder]    (builds the linux preset, or the Release build folder
#                                           given in QUELLIX_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUELLIX_BUILD_DIR:-}
if [ -z "$build" ]; then
  cmake --preset linux >/dev/null
  build=build/linux
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quellixcmd bench_gui_batch >/dev/null
cmd=$PWD/$build/console/quellixcmd
gui=$PWD/$build/bench/bench_gui_batch
scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
mkdir -p "$scratch"
T="$scratch/T"
runs=${RUNS:-5}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

. bench/batch_trees.sh

echo "== 100,000 empty files in 1,000 folders, $runs runs each, alternating"
: >"$scratch/console" && : >"$scratch/gui" && : >"$scratch/gap"
for _ in $(seq "$runs"); do
  make_tree 1000 100
  start=$(date +%s%N); "$cmd" /path "$T" /r /q; seconds_since "$start" | tee -a "$scratch/console" |
    sed 's/^/  quellixcmd: /; s/$/ s/'
  make_tree 1000 100
  line=$("$gui" "$T" 2>/dev/null)
  echo "  GUI: $line"
  awk '{print $2}' <<<"$line" >>"$scratch/gui"
  awk '{print $8}' <<<"$line" >>"$scratch/gap"
done
total() { paste -sd+ | bc; }
console=$(median <"$scratch/console")
batch=$(median <"$scratch/gui")
echo "  quellixcmd /path T /r /q   median $console s"
echo "  GUI batch                  median $batch s   longest gap between pumps $(sort -n "$scratch/gap" | tail -1) ms"
echo "  ratio GUI / console        $(echo "scale=2; $batch / $console" | bc) (medians)" \
  "$(echo "scale=2; $(total <"$scratch/gui") / $(total <"$scratch/console")" | bc) (totals)"

echo "== one 256 MiB file, 35 passes (secure deletion, level 4)"
mkdir -p "$scratch/S"
head -c 268435456 /dev/urandom >"$scratch/S/big.bin"
sync
echo "  gui: $("$gui" "$scratch/S" 4 2>/dev/null)"
rm -rf "$scratch"
