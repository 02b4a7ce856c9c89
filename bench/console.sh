#!/bin/bash
# Whole trees: quellixcmd beside rm -rf and find -delete, ratios to rm -rf from one run; then
# system calls per file and peak memory as the tree grows.
#   bench/console.sh [scratch folder]       (needs hyperfine, strace, GNU time; builds linux)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null && cmake --build --preset linux --target quellixcmd >/dev/null
cmd=$PWD/build/linux/console/quellixcmd
scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
mkdir -p "$scratch"
T="$scratch/T"

# make_tree <folders> <files per folder>
make_tree() {
  rm -rf "$T" && mkdir -p "$T" && cd "$T"
  for d in $(seq "$1"); do mkdir "$d" && (cd "$d" && seq "$2" | xargs touch); done
  cd - >/dev/null
}
export -f make_tree
export T

compare() {  # compare <label> <folders> <files per folder>
  echo "== $1"
  hyperfine --shell=bash --runs 5 --warmup 1 --prepare "make_tree $2 $3" --export-json "$scratch/$4.json" \
    -n quellixcmd "$cmd /path $T /r /q" \
    -n "rm -rf" "rm -rf $T" \
    -n "find -delete" "find $T -delete" | grep -E "^Benchmark|Time \(mean"
  python3 - "$scratch/$4.json" <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
base = results["rm -rf"]
for name, mean in results.items():
    print(f"  {name:14s} {mean:7.3f} s   {mean / base:5.2f} x rm -rf")
PY
}

compare "100,000 empty files in 1,000 folders" 1000 100 nested
compare "200,000 files in one folder" 1 200000 flat

echo "== system calls per file (strace -c, 100,000 files in 1,000 folders)"
make_tree 1000 100
strace -c -f -o "$scratch/strace.txt" "$cmd" /path "$T" /r /q
awk 'NR>2 && NF>=5 && $NF!="total" {printf "  %-12s %8d calls  %.3f per file\n", $NF, $4, $4/100000}' \
  "$scratch/strace.txt" | sort -k2 -n -r | head -6

echo "== peak memory"
for n in 10000 1000000; do
  make_tree $((n / 1000)) 1000
  /usr/bin/time -f "  $n files: %M KiB peak RSS, %e s" "$cmd" /path "$T" /r /q
done
rm -rf "$scratch"
