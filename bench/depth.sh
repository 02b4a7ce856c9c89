#!/bin/bash
# How the time of a walk grows with the depth of the tree: chains of 25,000, 50,000 and 100,000
# nested folders with a file in each, emptied by quellixcmd (its default workers, and one) and by
# rm -rf. Each round takes every depth and every tool in turn on a fresh chain, so a change in the
# machine's load falls on all of them. Prints each median, the time per level, and each depth's
# median against the one before: doubling the depth should little more than double the time.
# In memory (tmpfs): on a disk that discards freed blocks even rm takes minutes over such a tree.
#   bench/depth.sh [quellixcmd to time instead of the linux build's]
#   ROUNDS=n sets the rounds (default 3), DEPTHS="..." the depths.
set -euo pipefail
cd "$(dirname "$0")/.."
cmd=${1:-}
cmake --preset linux >/dev/null && cmake --build --preset linux --target quellixcmd >/dev/null
[ -n "$cmd" ] || cmd=$PWD/build/linux/console/quellixcmd
. bench/batch_trees.sh
rounds=${ROUNDS:-3}
depths=${DEPTHS:-25000 50000 100000}
scratch=$(mktemp -d /dev/shm/quellix-depth.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
T=$scratch/T

# make_chain <levels>: T holds a file "f" and a folder "d", and so does each "d" down to <levels>.
make_chain() {
  rm -rf "$T"
  python3 - "$T" "$1" <<'PY'
import os, sys
os.mkdir(sys.argv[1]); os.chdir(sys.argv[1])
for _ in range(int(sys.argv[2])):
    open("f", "w").close(); os.mkdir("d"); os.chdir("d")
PY
}

declare -A runs=(
  [quellixcmd]="$cmd /path $T /r /q"
  ["quellixcmd /threads 1"]="$cmd /path $T /r /q /threads 1"
  ["rm -rf"]="rm -rf $T"
)
tools=("quellixcmd" "quellixcmd /threads 1" "rm -rf")
declare -A times=()
echo "== chains of ${depths// /, } levels, a file in each (tmpfs, $rounds rounds)"
load
for round in $(seq "$rounds"); do
  for depth in $depths; do
    for tool in "${tools[@]}"; do
      make_chain "$depth"
      # shellcheck disable=SC2086  # the run is split on blanks; the scratch path has none
      took=$(emptied seconds ${runs[$tool]}) || exit 1
      times["$tool $depth"]+="$took "
      printf '  round %d, %d levels, %s: %.3f s\n' "$round" "$depth" "$tool" "$took"
    done
  done
done
for tool in "${tools[@]}"; do
  previous=""
  for depth in $depths; do
    # shellcheck disable=SC2086
    m=$(printf '%s\n' ${times["$tool $depth"]} | median)
    line=$(printf '  %-22s %6d levels: median %.3f s, %.2f us a level' "$tool" "$depth" "$m" \
      "$(awk -v m="$m" -v d="$depth" 'BEGIN {print m / d * 1e6}')")
    if [ -n "$previous" ]; then
      line+=$(awk -v m="$m" -v p="$previous" 'BEGIN {printf ", %.2f times the depth before", m / p}')
    fi
    echo "$line"
    previous=$m
  done
done
load
