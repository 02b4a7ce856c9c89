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
scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
pairs=${PAIRS:-7}
rounds=${ROUNDS:-5}
mkdir -p "$scratch"
T="$scratch/T"

load() { echo "  (load average: $(cut -d' ' -f1-3 /proc/loadavg))"; }

# make_tree <fan-out> <levels> <files per deepest folder> <bytes per file>: fan-out 10, 3 levels
# and 100 files give 100,000 files in 1,110 folders; 0 levels puts every file straight into T.
make_tree() {
  rm -rf "$T"
  python3 - "$T" "$@" <<'PY'
import os, sys
root, fan, levels, files, size = sys.argv[1], *map(int, sys.argv[2:])
data = b"x" * size
def fill(folder, depth):
    os.makedirs(folder, exist_ok=True)
    if depth == 0:
        for i in range(files):
            fd = os.open(os.path.join(folder, str(i)), os.O_WRONLY | os.O_CREAT, 0o644)
            if data:
                os.write(fd, data)
            os.close(fd)
        return
    for i in range(fan):
        fill(os.path.join(folder, str(i)), depth - 1)
fill(root, levels)
PY
  sync
}

seconds() {  # seconds <command...>: the wall time of one run
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

median() { sort -n | awk '{v[NR]=$1} END {printf "%.3f", v[int((NR+1)/2)]}'; }

# compare <label> "<tree>" <switches...>: paired runs against rm -rf.
compare() {
  local label=$1 tree=$2 ours theirs ratios=()
  shift 2
  echo "== $label, quellixcmd $* ($pairs pairs)"
  load
  for pair in $(seq "$pairs"); do
    if ((pair % 2)); then
      make_tree $tree; ours=$(seconds "$cmd" /path "$T" /r /q "$@")
      make_tree $tree; theirs=$(seconds rm -rf "$T")
    else
      make_tree $tree; theirs=$(seconds rm -rf "$T")
      make_tree $tree; ours=$(seconds "$cmd" /path "$T" /r /q "$@")
    fi
    ratios+=("$(echo "scale=3; $ours / $theirs" | bc)")
    printf '  pair %d: quellixcmd %.3f s, rm -rf %.3f s\n' "$pair" "$ours" "$theirs"
  done
  printf '%s\n' "${ratios[@]}" | sort -n |
    awk '{r[NR]=$1} END {printf "  paired ratio quellixcmd / rm -rf: median %.2f (min %.2f, max %.2f)\n", r[int((NR+1)/2)], r[1], r[NR]}'
  load
}

# scale <label> "<tree>" <command with {} for the worker count>...: the median of $rounds runs
# for 1, 2 and 4 workers, the counts taken in turn within each round.
scale() {
  local label=$1 tree=$2 t
  shift 2
  echo "== $label: workers 1, 2, 4 ($rounds rounds)"
  load
  declare -A times=()
  for round in $(seq "$rounds"); do
    for t in 1 2 4; do
      make_tree $tree
      times[$t]+="$(seconds "${@//\{\}/$t}") "
    done
  done
  local one
  one=$(printf '%s\n' ${times[1]} | median)
  for t in 1 2 4; do
    local m
    m=$(printf '%s\n' ${times[$t]} | median)
    printf '  %d worker(s): median %.3f s, %.2f of one worker\n' "$t" "$m" "$(echo "scale=3; $m / $one" | bc)"
  done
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

scale "100,000 empty files in 1,110 folders" "$empty_1110" "$cmd" /path "$T" /r /q /threads {}
scale "100,000 files of 4 KiB in 100 folders" "$kib4_100" "$cmd" /path "$T" /r /q /threads {}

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
scale "/secdel 1: 1,000 files of 64 KiB in 10 folders" "10 1 100 65536" "$cmd" /path "$T" /r /q /secdel 1 /threads {}
scale "/secdel 2 (3 passes): 1,000 files of 64 KiB in 10 folders" "10 1 100 65536" "$cmd" /path "$T" /r /q /secdel 2 /threads {}
scale "/bootdel: 20,000 files in 200 folders (schedule in the scratch folder)" "200 1 100 0" \
  "$boot" "$T" {} "$scratch/schedule"
rm -rf "$scratch"
