#!/bin/sh
# Runs a command with a virtual X display of its own (Xvfb on a free display number), handed on
# as QUELLIX_WINE_DISPLAY: wine makes no window without an X server. The display is stopped when
# the command ends. Usage: scripts/with-xvfb.sh <command> [arguments...]
set -eu
display_file=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
trap 'exit 130' INT TERM
until grep -q . "$display_file"; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
QUELLIX_WINE_DISPLAY=":$(head -n 1 "$display_file")"
export QUELLIX_WINE_DISPLAY
"$@"
