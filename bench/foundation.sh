#!/bin/sh
# Deleting one file at a time and overwriting one large file, beside the peer tools, in one run.
#   bench/foundation.sh [scratch folder]     (needs hyperfine and strace; builds the linux preset)
set -eu
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null && cmake --build --preset linux --target bench_delete_one_file bench_secure_delete >/dev/null
bin=build/linux/bench
scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
mkdir -p "$scratch"
files=100000


echo "== $files empty files, one delete call per file"
hyperfine --runs 5 --export-markdown "$scratch/delete.md" \
  --prepare "rm -rf '$scratch/flat'; mkdir -p '$scratch/flat'; cd '$scratch/flat' && seq 1 $files | xargs touch" \
  -n DeleteOneFile "$bin/bench_delete_one_file '$scratch/flat'" \
  -n "find -delete" "find '$scratch/flat' -type f -delete" \
  -n "rm -rf" "rm -rf '$scratch/flat'"

echo "== system calls per deleted file (strace -c)"
rm -rf "$scratch/flat"; mkdir -p "$scratch/flat"; (cd "$scratch/flat" && seq 1 $files | xargs touch)
strace -c -f -o "$scratch/strace.txt" "$bin/bench_delete_one_file" "$scratch/flat" >/dev/null
awk -v n=$files 'NR>2 && $NF!="total" && NF>=5 {printf "  %-12s %8d calls  %.3f per file\n", $NF, $4, $4/n}' \
  "$scratch/strace.txt" | sort -k2 -n -r | head -6

echo "== 256 MiB file, 3 passes"
hyperfine --runs 3 --export-markdown "$scratch/secure.md" \
  --prepare "head -c 268435456 /dev/urandom > '$scratch/big.bin'; sync" \
  -n SecureDeleteFile "$bin/bench_secure_delete '$scratch/big.bin' 3" \
  -n "shred -n 3 -u" "shred -n 3 -u '$scratch/big.bin'"
rm -rf "$scratch"
