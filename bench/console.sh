#!/bin/bash
# Whole trees: quellixcmd against rm -rf in paired runs (each pair on two fresh, identical trees,
# the order alternating from pair to pair), with the default workers and with one; how the time
# scales with 1, 2 and 4 workers; system calls per file; peak memory, also for a tree 100,000
# levels deep; and whether several workers help /secdel and /bootdel. The load average is printed
# with every section: other work on the machine shows in the figures.
#   bench/console.sh [scratch folder] [quellixcmd to time instead of the linux build's]
#   PAIRS=n sets the number of pairs (default 7), ROUNDS=n the runs per worker count (default 5).
#   Needs strace and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
cmd=${2:-}
cmake --preset linux >/dev/null && cmake --build --preset linux --target quellixcmd bench_boot_schedule >/dev/null
[ -n "$cmd" ] || cmd=$PWD/build/linux/console/quellixcmd
boot=$PWD/build/linux/bench/bench_boot_schedule
. bench/batch_trees.sh
use_scratch "${1:-}"
pairs=${PAIRS:-7}
rounds=${ROUNDS:-5}

switches=()
time_quellixcmd() { seconds "$cmd" /path "$T" /r /q "${switches[@]}"; }
time_rm() { seconds rm -rf "$T"; }

# compare <label> "<tree>" <switches...>: paired runs against rm -rf.
compare() {
  local label=$1 tree=$2
  shift 2
  switches=("$@")
  echo "== $label, quellixcmd $* ($pairs pairs)"
  load
  paired "$pairs" "$tree" quellixcmd time_quellixcmd "rm -rf" time_rm
  load
}

empty_1110="10 3 100 0"
kib4_100="100 1 1000 4096"
flat_200k="1 0 200000 0"

uptime
compare "100,000 empty files in 1,110 folders" "$empty_1110"
compare "100,000 empty files in 1,110 folders" "$empty_1110" /threads 1
compare "100,000 files of 4 KiB in 100 folders" "$kib4_100"
compare "100,000 files of 4 KiB in 100 folders" "$kib4_100" /threads 1
compare "200,000 empty files in one folder" "$flat_200k"
compare "200,000 empty files in one folder" "$flat_200k" /threads 1

scale "$rounds" "1 2 4" "100,000 empty files in 1,110 folders" "$empty_1110" \
  seconds "$cmd" /path "$T" /r /q /threads {}
scale "$rounds" "1 2 4" "100,000 files of 4 KiB in 100 folders" "$kib4_100" \
  seconds "$cmd" /path "$T" /r /q /threads {}

for t in 1 2; do
  echo "== system calls per file, /threads $t (strace -c -f, 100,000 files in 1,110 folders)"
  make_tree $empty_1110
  strace -c -f -o "$scratch/strace.txt" "$cmd" /path "$T" /r /q /threads $t
  awk 'NR>2 && NF>=5 && $NF!="total" {n+=$4; printf "  %-12s %8d calls  %.3f per file\n", $NF, $4, $4/100000}
       END {printf "  all          %8d calls  %.3f per file\n", n, n/100000}' "$scratch/strace.txt" |
    sort -k2 -n -r | head -9
done

echo "== peak memory"
load
for t in 1 2 4; do
  make_tree 10 3 1000 0
  /usr/bin/time -f "  1,000,000 files, /threads $t: %M KiB peak RSS, %e s" "$cmd" /path "$T" /r /q /threads $t
done
# In memory: on a disk that discards freed blocks even rm takes minutes over such a tree.
deep=$(mktemp -d /dev/shm/quellix-deep.XXXXXX)
for t in 1 2; do
  python3 - "$deep/T" <<'PY'
import os, sys
os.mkdir(sys.argv[1]); os.chdir(sys.argv[1])
for _ in range(100000):
    open("f", "w").close(); os.mkdir("d"); os.chdir("d")
PY
  /usr/bin/time -f "  100,000 levels, a file in each (tmpfs), /threads $t: %M KiB peak RSS, %e s" \
    "$cmd" /path "$deep/T" /r /q /threads $t
done
rm -rf "$deep"

# Several overwrites at once on one disk, and several workers appending to one schedule.
scale "$rounds" "1 2 4" "/secdel 1: 1,000 files of 64 KiB in 10 folders" "10 1 100 65536" \
  seconds "$cmd" /path "$T" /r /q /secdel 1 /threads {}
scale "$rounds" "1 2 4" "/secdel 2 (3 passes): 1,000 files of 64 KiB in 10 folders" \
  "10 1 100 65536" seconds "$cmd" /path "$T" /r /q /secdel 2 /threads {}
scale "$rounds" "1 2 4" "/bootdel: 20,000 files in 200 folders (schedule in the scratch folder)" \
  "200 1 100 0" seconds "$boot" "$T" {} "$scratch/schedule"
rm -rf "$scratch"
