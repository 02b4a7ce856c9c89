#!/bin/bash
# Whole trees: quellixcmd against rm -rf in paired runs (each pair on two fresh, identical trees,
# the order alternating from pair to pair), then system calls per file and peak memory, also for
# a tree 100,000 levels deep.
#   bench/console.sh [scratch folder] [quellixcmd to time instead of the linux build's]
#   PAIRS=n sets the number of pairs (default 7). Needs strace and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
cmd=${2:-}
if [ -z "$cmd" ]; then
  cmake --preset linux >/dev/null && cmake --build --preset linux --target quellixcmd >/dev/null
  cmd=$PWD/build/linux/console/quellixcmd
fi
scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
pairs=${PAIRS:-7}
mkdir -p "$scratch"
T="$scratch/T"

# make_tree <levels of 10 folders> <files per deepest folder>: 3 levels and 100 files give
# 100,000 empty files in 1,110 folders; 0 levels puts every file straight into the tree.
make_tree() {
  rm -rf "$T"
  python3 - "$T" "$1" "$2" <<'PY'
import os, sys
root, levels, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def fill(folder, depth):
    os.makedirs(folder, exist_ok=True)
    if depth == 0:
        for i in range(files):
            open(os.path.join(folder, str(i)), "w").close()
        return
    for i in range(10):
        fill(os.path.join(folder, str(i)), depth - 1)
for i in range(10 if levels else 1):
    fill(os.path.join(root, str(i)) if levels else root, max(levels - 1, 0) if levels else 0)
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

compare() {  # compare <label> <levels> <files per deepest folder>
  echo "== $1 ($pairs pairs)"
  local ratios=() ours theirs
  for pair in $(seq "$pairs"); do
    if ((pair % 2)); then
      make_tree "$2" "$3"; ours=$(seconds "$cmd" /path "$T" /r /q)
      make_tree "$2" "$3"; theirs=$(seconds rm -rf "$T")
    else
      make_tree "$2" "$3"; theirs=$(seconds rm -rf "$T")
      make_tree "$2" "$3"; ours=$(seconds "$cmd" /path "$T" /r /q)
    fi
    ratios+=("$(echo "scale=3; $ours / $theirs" | bc)")
    printf '  pair %d: quellixcmd %.3f s, rm -rf %.3f s\n' "$pair" "$ours" "$theirs"
  done
  printf '%s\n' "${ratios[@]}" | sort -n |
    awk '{r[NR]=$1} END {printf "  paired ratio quellixcmd / rm -rf: median %.2f (min %.2f, max %.2f)\n", r[int((NR+1)/2)], r[1], r[NR]}'
}

compare "100,000 empty files in 1,110 folders" 3 100
compare "200,000 empty files in one folder" 0 200000

echo "== system calls per file (strace -c, 100,000 files in 1,110 folders)"
make_tree 3 100
strace -c -f -o "$scratch/strace.txt" "$cmd" /path "$T" /r /q
awk 'NR>2 && NF>=5 && $NF!="total" {printf "  %-12s %8d calls  %.3f per file\n", $NF, $4, $4/100000}' \
  "$scratch/strace.txt" | sort -k2 -n -r | head -8

echo "== peak memory"
make_tree 1 1000
/usr/bin/time -f "  10,000 files: %M KiB peak RSS, %e s" "$cmd" /path "$T" /r /q
make_tree 3 1000
/usr/bin/time -f "  1,000,000 files: %M KiB peak RSS, %e s" "$cmd" /path "$T" /r /q
# In memory: on a disk that discards freed blocks even rm takes minutes over such a tree.
deep=$(mktemp -d /dev/shm/quellix-deep.XXXXXX)
python3 - "$deep/T" <<'PY'
import os, sys
os.mkdir(sys.argv[1]); os.chdir(sys.argv[1])
for _ in range(100000):
    open("f", "w").close(); os.mkdir("d"); os.chdir("d")
PY
/usr/bin/time -f "  100,000 levels, a file in each (tmpfs): %M KiB peak RSS, %e s" "$cmd" /path "$deep/T" /r /q
rm -rf "$deep" "$scratch"
