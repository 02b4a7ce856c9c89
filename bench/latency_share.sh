#!/bin/bash
# A simulated network share: bench/latency_fs passes every call through to a backing folder and
# answers each request after a set latency. Built on first use with the benchmarks' build (the
# linux preset, or QUELLIX_BUILD_DIR), libfuse 3 installed first. Needs root and /dev/fuse.
#   bench/latency_share.sh <latency_us> <backing folder> <mount point> -- <command...>
#       mounts, runs the command, and unmounts however the command or this script ends
#   bench/latency_share.sh start <latency_us> <backing folder> <mount point>
#   bench/latency_share.sh stop <mount point>
#   SHARE_OPTIONS adds FUSE options, e.g. SHARE_OPTIONS="-o entry_timeout=0,attr_timeout=0".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
share_type=fuse.latency_fs

# Prints the server's path, built where needed; in a subshell, so the caller's folder stays.
build() {
  if ! pkg-config --exists fuse3 2>/dev/null || ! command -v fusermount3 >/dev/null; then
    "$root/scripts/ensure-packages.sh" pkgconf libfuse3-dev fuse3 >&2
  fi
  (
    cd "$root"
    . bench/batch_trees.sh
    build_linux latency_fs
    echo "$build/bench/latency_fs"
  )
}

is_share() { [ "$(findmnt -n -o FSTYPE --mountpoint "$1" 2>/dev/null)" = "$share_type" ]; }

# Refuses a mount point that is one already: stacking would hide what is mounted there.
check_free() {
  if mountpoint -q "$1"; then
    echo "latency_share: $1 is a mount point already" >&2
    exit 1
  fi
}

mount_share() {  # <latency_us> <backing folder> <mount point>
  local fs
  fs=$(build)
  # shellcheck disable=SC2086  # SHARE_OPTIONS holds separate words
  "$fs" -o "latency_us=$1" ${SHARE_OPTIONS:-} "$2" "$3"
}

# Unmounts only our own file system; lazily when something still uses it, so no mount is left.
unmount_share() {
  is_share "$1" || return 0
  fusermount3 -u "$1" 2>/dev/null || umount -l "$1"
}

# Ends the command before the unmount; one that ignores SIGTERM for 5 s is killed.
child=
stop_child() {
  [ -n "$child" ] || return 0
  kill -TERM "$child" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$child" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
}

usage() {
  sed -n '5,9s/^#  *//p' "$0" >&2
  exit 2
}

case "${1:-}" in
  start)
    [ $# -eq 4 ] || usage
    check_free "$4"
    mount_share "$2" "$3" "$4"
    ;;
  stop)
    [ $# -eq 2 ] || usage
    is_share "$2" || { echo "latency_share: no simulated share at $2" >&2; exit 1; }
    unmount_share "$2"
    ;;
  *)
    if [ $# -lt 5 ] || [ "$4" != "--" ]; then usage; fi
    latency=$1 backing=$2 mnt=$3
    shift 4
    check_free "$mnt"
    trap 'stop_child; unmount_share "$mnt"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mount_share "$latency" "$backing" "$mnt"
    # In the background, so that a signal to this script is taken at once, not when the command
    # ends; the explicit <&0 keeps the command's input.
    "$@" <&0 &
    child=$!
    status=0
    wait "$child" || status=$?
    child=
    exit "$status"
    ;;
esac
