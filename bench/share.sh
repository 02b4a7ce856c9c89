#!/bin/bash
# Emptying a tree on a simulated network share (bench/latency_share.sh): 20,000 empty files in 200
# folders, deleted through the mount. At 1 ms per request, quellixcmd /r /q with its default
# workers against rm -rf in paired runs (the aim: at most 0.15 of rm's time), its time with
# /threads 1 to 32, and the desktop batch against quellixcmd in pairs; at 0.2 ms, the default
# against rm -rf and a shorter scaling; then, with no share, the default against rm -rf on the
# local disk (100,000 empty files in 1,000 folders), where the default must not be the slower.
# The default is whatever the built program picks, which nothing it prints tells. Trees are made
# in the backing folder at the disk's speed; a run that leaves anything of its tree stops the
# script. Everything happens in a new scratch folder under /var/tmp, removed at the end.
#   bench/share.sh    (builds the linux preset, or the Release build folder given in
#                      QUELLIX_BUILD_DIR; needs root and /dev/fuse; about 15 minutes at RUNS=3)
#   RUNS=n pairs (default 3), ROUNDS=n runs per worker count (default 3); SCALE=n divides the
#   folders by n (a quick look: RUNS=1 ROUNDS=1 SCALE=10); SHARE_OPTIONS as for latency_share.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/batch_trees.sh
# shellcheck disable=SC2119  # no scratch folder is taken: this one is removed at the end
desktop_setup
cmd=$build/console/quellixcmd
runs=${RUNS:-3}
rounds=${ROUNDS:-3}
divide=${SCALE:-1}
# The tree lives in the backing folder; the runs delete it at target, through the mount or not.
backing=$scratch/backing
mnt=$scratch/mnt
T=$backing/T
target=$T
mkdir -p "$backing" "$mnt"

unmount() {
  if mountpoint -q "$mnt"; then bench/latency_share.sh stop "$mnt"; fi
}
# Never removes the scratch folder through a mount: a share left mounted keeps it.
finish() {
  unmount || true
  if mountpoint -q "$mnt"; then
    echo "share.sh: $mnt is still mounted; $scratch is left" >&2
    return
  fi
  rm -rf --one-file-system "$scratch"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# share_at <latency_us>: the backing folder mounted at mnt with that latency per request.
share_at() {
  unmount
  bench/latency_share.sh start "$1" "$backing" "$mnt"
  target=$mnt/T
}

time_quellixcmd() { emptied seconds "$cmd" /path "$target" /r /q; }
time_threads() { emptied seconds "$cmd" /path "$target" /r /q /threads "$1"; }
time_rm() { emptied seconds rm -rf "$target"; }
time_gui() { emptied gui_seconds "$target"; }

folders=$((200 / divide))
tree="$folders 1 100 0"
files="$((folders * 100)) empty files in $folders folders"

# on_share <latency label> <worker counts>: the default against rm -rf, then the scaling.
on_share() {
  echo "== $1 per request: $files, quellixcmd /r /q (default workers) / rm -rf, $runs pairs"
  load
  paired "$runs" "$tree" quellixcmd time_quellixcmd "rm -rf" time_rm
  load
  scale "$rounds" "$2" "$1 per request: $files, quellixcmd /r /q /threads n" "$tree" \
    time_threads {}
}

uptime
share_at 1000
on_share "1 ms" "1 2 4 8 16 32"
echo "== 1 ms per request: $files, desktop batch / quellixcmd /r /q, both with their default" \
  "workers, $runs pairs"
load
: >"$scratch/lines"
paired "$runs" "$tree" "desktop batch" time_gui quellixcmd time_quellixcmd
batch_notes "$scratch/lines"
load

share_at 200
on_share "0.2 ms" "1 4 16"
unmount
target=$T

folders=$((1000 / divide))
echo "== local disk (no share): $((folders * 100)) empty files in $folders folders," \
  "quellixcmd /r /q (default workers, $(default_workers) here) / rm -rf, $runs pairs"
load
paired "$runs" "$folders 1 100 0" quellixcmd time_quellixcmd "rm -rf" time_rm
load
