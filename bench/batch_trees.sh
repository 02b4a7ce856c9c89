# Shared by the batch benchmarks: sourced from the repository's root.

# use_scratch [folder]: the scratch folder given, or a new one under /var/tmp; T, the tree's
# folder, is made in it.
use_scratch() {
  scratch=${1:-$(mktemp -d /var/tmp/quellix-bench.XXXXXX)}
  mkdir -p "$scratch"
  T="$scratch/T"
}

# make_tree <fan-out> <levels> <files per deepest folder> <bytes per file>: fan-out 1,000, one
# level and 100 files give 100,000 files in 1,000 folders; 0 levels puts every file straight
# into T.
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

seconds_since() { echo "scale=3; ($(date +%s%N) - $1) / 1000000000" | bc; }
# seconds <command...>: the wall time of one run, its output dropped; nothing when it fails.
seconds() {
  local start
  start=$(date +%s%N)
  "$@" >/dev/null || return
  seconds_since "$start"
}
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
# field <name>: the word after <name> in a line that a batch driver printed.
field() { awk -v name="$1" '{for (i = 1; i < NF; i++) if ($i == name) {print $(i + 1); next}}'; }
load() { echo "  (load average: $(cut -d' ' -f1-3 /proc/loadavg))"; }
# emptied <timed run...>: the run's output (its seconds) when it left nothing of the tree T;
# nothing, and a failure, when it left anything: such a run failed, however fast it was.
emptied() {
  local took left
  took=$("$@") || return
  left=$(find "$T" -mindepth 1 2>/dev/null | wc -l)
  if ((left)); then
    echo "  $left entries left in $T after: $*" >&2
    return 1
  fi
  echo "$took"
}
# The workers a walk starts with on a local disk when /threads does not say: one per processor
# this shell may run on (taskset), at most 64. A share starts at 16; while the workers wait for
# the disk or a server the walk takes on more, and says nothing of it.
default_workers() {
  local cores
  cores=$(nproc)
  echo $((cores < 64 ? cores : 64))
}

# batch_notes <lines file>: what the lines of a batch driver's runs say besides their times.
batch_notes() {
  echo "  longest gap between pumps: max $(field gap <"$1" | sort -g | tail -1) ms," \
    "median $(field gap <"$1" | median) ms; threads added: $(field threads <"$1" | sort -u | paste -sd' ');" \
    "rows: $(field row <"$1" | sort | uniq -c | awk '{printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1}')"
}

# paired <pairs> "<make_tree arguments>" <name A> <run A> <name B> <run B>: each pair runs A and
# B on two fresh, identical trees, the order alternating from pair to pair, so that a change in
# the machine's load falls on both. A run is a command (split on blanks) that prints the seconds
# it took, or nothing when it failed. Prints each pair, both medians and the median of the
# ratios A / B of the pairs.
paired() {
  local pairs=$1 tree_args=$2 name_a=$3 run_a=$4 name_b=$5 run_b=$6 a b pair
  local times_a=() times_b=() ratios=()
  for pair in $(seq "$pairs"); do
    if ((pair % 2)); then
      make_tree $tree_args; a=$($run_a)
      make_tree $tree_args; b=$($run_b)
    else
      make_tree $tree_args; b=$($run_b)
      make_tree $tree_args; a=$($run_a)
    fi
    if ! [[ $a =~ ^[0-9]*\.?[0-9]+$ && $b =~ ^[0-9]*\.?[0-9]+$ ]]; then
      echo "  pair $pair: a run failed ($name_a: '$a', $name_b: '$b')" >&2
      return 1
    fi
    times_a+=("$a") && times_b+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.3f", a / b}')")
    printf '  pair %d: %s %.3f s, %s %.3f s, ratio %.2f\n' "$pair" "$name_a" "$a" "$name_b" "$b" "${ratios[-1]}"
  done
  printf '  medians: %s %.3f s, %s %.3f s\n' "$name_a" "$(printf '%s\n' "${times_a[@]}" | median)" \
    "$name_b" "$(printf '%s\n' "${times_b[@]}" | median)"
  local sorted
  sorted=$(printf '%s\n' "${ratios[@]}" | sort -g)
  printf '  paired ratio %s / %s: median %.2f (min %.2f, max %.2f)\n' "$name_a" "$name_b" \
    "$(median <<<"$sorted")" "$(head -1 <<<"$sorted")" "$(tail -1 <<<"$sorted")"
}

# scale <rounds> "<worker counts>" <label> "<tree>" <timed run with {} for the count...>: the
# median of <rounds> runs for each count, the counts taken in turn within each round, and each
# median against the first count's. A timed run prints its seconds, as seconds does.
# shellcheck disable=SC2086  # the tree's numbers and the times are separate words
scale() {
  local rounds=$1 counts=$2 label=$3 tree=$4 t m first
  shift 4
  echo "== $label: workers ${counts// /, } ($rounds rounds)"
  load
  declare -A times=()
  for _ in $(seq "$rounds"); do
    for t in $counts; do
      make_tree $tree
      times[$t]+="$("${@//\{\}/$t}") "
    done
  done
  first=$(printf '%s\n' ${times[${counts%% *}]} | median)
  for t in $counts; do
    m=$(printf '%s\n' ${times[$t]} | median)
    printf '  %s worker(s): median %.3f s, %.2f of %s worker(s)\n' "$t" "$m" \
      "$(awk -v m="$m" -v first="$first" 'BEGIN {print m / first}')" "${counts%% *}"
  done
  load
}

# build_linux <targets...>: builds them in the linux preset, or in the Release build folder given
# in QUELLIX_BUILD_DIR; sets build to the folder.
build_linux() {
  build=${QUELLIX_BUILD_DIR:-}
  if [ -z "$build" ]; then
    cmake --preset linux >/dev/null
    build=build/linux
  else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" --target "$@" >/dev/null
  build=$(realpath "$build")
}

# desktop_setup [scratch folder]: builds quellixcmd and bench_gui_batch (gui) as build_linux does,
# sets the scratch folder up as use_scratch does, and lets Qt run with no display (its runtime
# folder, when there is none, in the scratch folder).
desktop_setup() {
  build_linux quellixcmd bench_gui_batch
  gui=$build/bench/bench_gui_batch
  use_scratch "$@"
  export QT_QPA_PLATFORM=offscreen
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  fi
}

# gui_seconds <folder> [<wipe level>]: the seconds of the desktop batch over the folder, by the
# window's clock; its whole line is added to the lines file for batch_notes.
gui_seconds() {
  local line
  line=$("$gui" "$@" 2>/dev/null) || { echo "  $line" >&2; return 1; }
  echo "$line" >>"$scratch/lines"
  field batch <<<"$line"
}
