#!/bin/bash
# The desktop program's batch (headless, background option off) against quellixcmd, both with
# their default workers, in paired runs: 100,000 empty files in 1,000 folders, then 20,000 files
# of 64 KiB overwritten once (secure deletion, level 1 in both). Each batch run gives the longest
# time the window went without a message pump and the threads it added; then the pumps during a
# 35-pass secure deletion of a 256 MiB file.
#   bench/gui_batch.sh [scratch folder]    (builds the linux preset, or the Release build folder
#                                           given in QUELLIX_BUILD_DIR)
#   RUNS=n pairs per tree (default 5); SCALE=n divides the folders and the big file by n (a quick
#   look: RUNS=1 SCALE=20).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/batch_trees.sh
desktop_setup "$@"
cmd=$build/console/quellixcmd
runs=${RUNS:-5}
scale=${SCALE:-1}

console_args=()
gui_args=()
time_console() { seconds "$cmd" /path "$T" /r /q "${console_args[@]}"; }
time_gui() { gui_seconds "$T" "${gui_args[@]}"; }

folders=$((1000 / scale))
echo "== $((folders * 100)) empty files in $folders folders: desktop batch / quellixcmd /r /q," \
  "default workers ($(default_workers)), $runs pairs"
load
: >"$scratch/lines"
paired "$runs" "$folders 1 100 0" "desktop batch" time_gui quellixcmd time_console
batch_notes "$scratch/lines"
load

folders=$((200 / scale))
console_args=(/secdel 1)
gui_args=(1)
echo "== $((folders * 100)) files of 64 KiB in $folders folders, one overwrite pass: desktop batch" \
  "(secure deletion, level 1) / quellixcmd /r /q /secdel 1, default workers, $runs pairs"
load
: >"$scratch/lines"
paired "$runs" "$folders 1 100 65536" "desktop batch" time_gui quellixcmd time_console
batch_notes "$scratch/lines"
load

mib=$((256 / scale))
echo "== one $mib MiB file, 35 passes (secure deletion, level 4)"
mkdir -p "$scratch/S"
head -c $((mib * 1048576)) /dev/urandom >"$scratch/S/big.bin"
sync
echo "  desktop batch: $("$gui" "$scratch/S" 4 2>/dev/null)"
rm -rf "$scratch"
