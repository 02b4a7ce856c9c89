#!/bin/bash
# How soon the desktop program's batch (headless, default workers) ends once btnStop is clicked
# during a secure deletion, at 1 and at 35 passes: from the click, STOP_MS after Delete, to the
# end of the batch (Delete back, Stop gone, no thread of the batch left); with the longest time
# the window went without a message pump in each run.
#   bench/gui_stop.sh [scratch folder]     (builds as bench/gui_batch.sh does)
#   RUNS=n runs per pass count (default 5); STOP_MS=n (default 300); SCALE=n divides the 64 files
#   of 32 MiB by n (a quick look: RUNS=1 SCALE=4). The batch must still run at the click: a tree
#   that is done before says so.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/batch_trees.sh
desktop_setup "$@"
runs=${RUNS:-5}
stop_ms=${STOP_MS:-300}
files=$((16 / ${SCALE:-1}))

for level_passes in "1 1 pass" "4 35 passes"; do
  read -r level passes <<<"$level_passes"
  echo "== Stop $stop_ms ms after Delete: secure deletion level $level ($passes)," \
    "$((files * 4)) files of 32 MiB in 4 folders, default workers ($(default_workers)), $runs runs"
  load
  : >"$scratch/lines"
  for run in $(seq "$runs"); do
    make_tree 4 1 "$files" 33554432
    line=$("$gui" -stop "$stop_ms" "$T" "$level" 2>/dev/null) || true  # the line says why
    echo "  run $run: $line"
    echo "$line" >>"$scratch/lines"
  done
  if grep -q "stop none" "$scratch/lines"; then
    echo "  the batch had ended before the click in some runs: a bigger tree (smaller SCALE) is needed"
  fi
  latencies=$(field stop <"$scratch/lines" | grep -v none || true)
  if [ -n "$latencies" ]; then
    echo "  click to end of batch: median $(median <<<"$latencies") ms, max $(sort -g <<<"$latencies" | tail -1) ms"
  fi
  batch_notes "$scratch/lines"
  load
done
rm -rf "$scratch"
