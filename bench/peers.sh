#!/bin/bash
# Side by side with the peers: rm -rf, rmz (/work/shared/peers: a parallel rm, one thread per
# core) and quellixcmd /r /q with its default workers and with /threads N, in interleaved rounds.
# Each round empties a fresh, identical tree with every contender, the order turning by one from
# round to round, so that a change in the machine's load falls on all of them. For each tree:
# every round, each median, each contender's ratio to rm -rf and quellixcmd's to rmz (the median
# of the rounds' ratios, lowest and highest), and the goal: quellixcmd at most 0.8 of rmz's
# time on a tree with sub-folders, 1.0 in one folder of empty files, 0.6 of rm's in one folder of
# 4 KiB files. Then quellixcmd's and rmz's peak memory on the million-file tree and the system
# calls per file of each contender. The load average is printed with every section.
# Trees are made in a new scratch folder under /var/tmp, removed at the end; the tmpfs tree on a
# tmpfs mounted there (else under /dev/shm); the share trees in the backing folder of
# bench/latency_share.sh (needs root and /dev/fuse), at the disk's speed, and emptied through its
# mount. A run that fails or leaves anything of its tree is reported and left out of the figures.
#   bench/peers.sh [quellixcmd to time instead of the linux build's]
#   ROUNDS=n rounds (default 3); CORES=n runs every contender under taskset on cores 0 to n-1;
#   THREADS=n the N of /threads (default: the cores the contenders may use); TREES="..." some of
#   empty_1110 empty_11110 kib4_100 flat_200k flat_kib4_20k tmpfs_1110 share_1ms share_200us
#   (default all); MEASURES="..." some of rss syscalls (default both); SCALE=n divides the files
#   in each folder (a quick look: ROUNDS=1 SCALE=10). Needs strace, GNU time and bc.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh strace time bc
. bench/batch_trees.sh
build_linux quellixcmd
cmd=${1:-$build/console/quellixcmd}
rmz=/work/shared/peers/rmz
rounds=${ROUNDS:-3}
divide=${SCALE:-1}
all_trees="empty_1110 empty_11110 kib4_100 flat_200k flat_kib4_20k tmpfs_1110 share_1ms share_200us"
trees=${TREES:-$all_trees}
measures=${MEASURES-rss syscalls}
pin=()
if [ -n "${CORES:-}" ]; then pin=(taskset -c "0-$((CORES - 1))"); fi
threads=${THREADS:-$("${pin[@]}" nproc)}
# shellcheck disable=SC2119  # no scratch folder is taken: this one is removed at the end
use_scratch
backing=$scratch/backing
mnt=$scratch/mnt
ram=$scratch/tmpfs
shm=
mkdir -p "$backing" "$mnt" "$ram"

unmount_share() {
  if mountpoint -q "$mnt"; then bench/latency_share.sh stop "$mnt"; fi
}
# Never removes the scratch folder through a mount: one left mounted keeps it.
finish() {
  unmount_share || true
  if mountpoint -q "$ram"; then umount "$ram" || true; fi
  if [ -n "$shm" ]; then rm -rf "$shm"; fi
  if mountpoint -q "$mnt" || mountpoint -q "$ram"; then
    echo "peers.sh: a mount is left in $scratch; it is kept" >&2
    return
  fi
  rm -rf --one-file-system "$scratch"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# place <disk | tmpfs | latency in us>: where the next trees are made (T) and emptied (target).
place() {
  unmount_share
  case $1 in
    disk) T=$scratch/T ;;
    tmpfs)
      if [ -z "$shm" ] && ! mountpoint -q "$ram" &&
        ! mount -t tmpfs -o mode=700 quellix-peers "$ram"; then
        shm=$(mktemp -d /dev/shm/quellix-peers.XXXXXX)
      fi
      T=${shm:-$ram}/T
      ;;
    *)
      bench/latency_share.sh start "$1" "$backing" "$mnt"
      T=$backing/T
      target=$mnt/T
      return
      ;;
  esac
  target=$T
}

contenders=("rm -rf" rmz quellixcmd "quellixcmd /threads $threads")
declare -A runs=(
  ["rm -rf"]="rm -rf {}"
  [rmz]="$rmz {}"
  [quellixcmd]="$cmd /path {} /r /q"
  ["quellixcmd /threads $threads"]="$cmd /path {} /r /q /threads $threads"
)
# run <contender> <command before it...>: runs the contender on target, on the cores given.
run() {
  local contender=$1
  shift
  # shellcheck disable=SC2086  # the run is split on blanks; the scratch path has none
  "$@" "${pin[@]}" ${runs[$contender]//\{\}/$target}
}

# scaled <make_tree arguments>: the same tree with the files in each folder divided by SCALE.
scaled() { echo "$1 $2 $(($3 / divide > 0 ? $3 / divide : 1)) $4"; }
# folders_of, files_of <make_tree arguments>: how many the tree holds below T.
folders_of() {
  local n=1 all=0
  for _ in $(seq "$2"); do n=$((n * $1)) && all=$((all + n)); done
  echo "$all"
}
files_of() {
  local n=$3
  for _ in $(seq "$2"); do n=$((n * $1)); done
  echo "$n"
}
group() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
# describe <make_tree arguments>: "100,000 empty files in 1,110 folders" and the like.
describe() {
  local kind="empty files" where="one folder"
  if (($4 % 1024 == 0 && $4)); then kind="files of $(($4 / 1024)) KiB"
  elif (($4)); then kind="files of $4 bytes"
  fi
  if (($2)); then where="$(group "$(folders_of "$@")") folders"; fi
  echo "$(group "$(files_of "$@")") $kind in $where"
}

# In a list of a contender's times, one a round, "-" is a failed run.
# median_of <times>: their median, "(none)" when every run failed.
median_of() {
  local ran
  ran=$(tr ' ' '\n' <<<"$1" | grep -E '^[0-9.]+$' || true)
  if [ -z "$ran" ]; then echo "(none)"; else printf '%.3f s' "$(median <<<"$ran")"; fi
}
# spread <times A> <times B>: the median of A / B over the rounds where both ran, lowest and
# highest.
spread() {
  local ratios
  ratios=$(awk -v a="$1" -v b="$2" 'BEGIN {n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= n; i++) if (x[i] != "-" && y[i] != "-" && y[i] > 0) print x[i] / y[i]}' |
    sort -g)
  if [ -z "$ratios" ]; then echo "no round" && return; fi
  printf '%.2f (%.2f to %.2f)' "$(median <<<"$ratios")" "$(head -1 <<<"$ratios")" \
    "$(tail -1 <<<"$ratios")"
}
# goal <make_tree arguments>: the ratio to a contender that quellixcmd's default must keep to.
goal() {
  if (($2)); then echo "0.8 rmz"
  elif (($4)); then echo "0.6 rm -rf"
  else echo "1.0 rmz"
  fi
}

# compare <name> <where> <make_tree arguments>: the rounds on that tree and their figures.
compare() {
  local name=$1 where=$2 args c k round took line goal peer ratio
  read -ra args <<<"$(scaled "${@:3}")"
  declare -A times=()
  echo "== $name: $(describe "${args[@]}")${label_of[$where]:-}, $cores ($rounds rounds)"
  load
  place "$where"
  for round in $(seq "$rounds"); do
    line="  round $round:"
    for k in "${!contenders[@]}"; do
      c=${contenders[$(((round - 1 + k) % ${#contenders[@]}))]}
      make_tree "${args[@]}"
      if took=$(run "$c" emptied seconds); then
        line+=$(printf ' %s %.3f s,' "$c" "$took")
      else
        took=-
        line+=" $c failed,"
      fi
      times[$c]+="$took "
    done
    echo "${line%,}"
  done
  unmount_share
  for c in "${contenders[@]}"; do
    line=$(printf '  %-24s median %s' "$c" "$(median_of "${times[$c]}")")
    for peer in "rm -rf" rmz; do
      if [ "$c" != "$peer" ] && [[ $peer == "rm -rf" || $c == quellixcmd* ]]; then
        line+=", $(spread "${times[$c]}" "${times[$peer]}") of $peer"
      fi
    done
    echo "$line"
  done
  read -r goal peer <<<"$(goal "${args[@]}")"
  ratio=$(spread "${times[quellixcmd]}" "${times[$peer]}")
  ratio=${ratio%% (*}
  echo "  goal: quellixcmd at most $goal of $peer: $ratio, $(awk -v r="$ratio" -v g="$goal" \
    'BEGIN {print (r ~ /^[0-9.]+$/ && r <= g + 0 ? "met" : "missed")}')"
  load
}

# peak_memory: GNU time's peak RSS of quellixcmd (default workers) and rmz on the million files.
peak_memory() {
  local args c
  read -ra args <<<"$(scaled 10 4 100 0)"
  echo "== peak memory (GNU time): $(describe "${args[@]}"), $cores"
  place disk
  for c in quellixcmd rmz; do
    make_tree "${args[@]}"
    run "$c" emptied /usr/bin/time -f "  $c: %M KiB peak RSS, %e s" >/dev/null ||
      echo "  $c failed" >&2
  done
}

# system_calls: strace's count of each contender's calls, per file of the 100,000; a call that
# failed counts as well, and how many did is told.
system_calls() {
  local args files c
  read -ra args <<<"$(scaled 10 3 100 0)"
  files=$(files_of "${args[@]}")
  place disk
  for c in "${contenders[@]}"; do
    echo "== system calls per file, $c (strace -f -c, $(describe "${args[@]}"), $cores)"
    make_tree "${args[@]}"
    run "$c" emptied strace -f -c -o "$scratch/strace.txt" >/dev/null || echo "  $c failed" >&2
    awk -v files="$files" 'NR > 2 && $4 ~ /^[0-9]+$/ && $NF != "total" {n += $4
        printf "  %-16s %8d calls  %.3f per file%s\n", $NF, $4, $4 / files,
          (NF == 6 ? sprintf("  (%d failed)", $5) : "")}
      END {printf "  all              %8d calls  %.3f per file\n", n, n / files}' \
      "$scratch/strace.txt" | sort -k2 -n -r | head -7
  done
}

# name: where (disk, tmpfs, or a share's latency in us) and the make_tree arguments.
declare -A tree_of=(
  [empty_1110]="disk 10 3 100 0" [empty_11110]="disk 10 4 100 0"
  [kib4_100]="disk 100 1 1000 4096" [flat_200k]="disk 1 0 200000 0"
  [flat_kib4_20k]="disk 1 0 20000 4096" [tmpfs_1110]="tmpfs 10 3 100 0"
  [share_1ms]="1000 50 1 50 0" [share_200us]="200 50 1 50 0"
)
declare -A label_of=([tmpfs]=" (tmpfs)" [1000]=" (share, 1 ms a request)"
  [200]=" (share, 0.2 ms a request)")
declare -A measure_of=([rss]=peak_memory [syscalls]=system_calls)
for tree in $trees; do
  [ -n "${tree_of[$tree]:-}" ] || { echo "peers.sh: no tree $tree" >&2; exit 2; }
done
for measure in $measures; do
  [ -n "${measure_of[$measure]:-}" ] || { echo "peers.sh: no measure $measure" >&2; exit 2; }
done
if ((${#pin[@]})); then cores="every contender under ${pin[*]}"; else cores="all $(nproc) cores"; fi

uptime
echo "quellixcmd: $cmd; rmz: $("$rmz" --version); /threads $threads; quellixcmd's default" \
  "on a local disk: $("${pin[@]}" bash -c ". bench/batch_trees.sh; default_workers") workers to start"
for tree in $trees; do
  # shellcheck disable=SC2086  # where and the tree's numbers are separate words
  compare "$tree" ${tree_of[$tree]}
done
for measure in $measures; do
  "${measure_of[$measure]}"
done
