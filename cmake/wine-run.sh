#!/bin/sh
# Runs one Windows test program under wine: quiet, headless, in a prefix kept in the build folder.
# Usage: wine-run.sh <wine loader> <prefix folder> <program.exe> [arguments...]
set -e
wine="$1"
prefix="$2"
shift 2
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko download prompts: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Only the display the test command made for wine (scripts/with-xvfb.sh), never the desktop's.
if [ -n "${QUELLIX_WINE_DISPLAY:-}" ]; then export DISPLAY="$QUELLIX_WINE_DISPLAY"; fi
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  # The first start builds the prefix (slow, and chatty even with WINEDEBUG=-all). Tests run in
  # parallel: one builds it while the others wait for it.
  (
    flock 9
    [ -f "$prefix/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
  ) 9>"$prefix.lock"
fi
# Wine's helper processes (services, the desktop) start with the first program of a session and
# outlive it, holding its output open: a reader that waits for the end of that output (ctest)
# would wait for the whole session. The output goes through files instead, handed on at the end.
output=$(mktemp)
errors=$(mktemp)
run() {
  status=0
  "$wine" "$@" >"$output" 2>"$errors" || status=$?
}
run "$@"
# Under many parallel starts wine now and then ends a program with status 1 before it has run:
# nothing on either stream, where every test program writes its first line at once. Such a start
# is made once more, and says so; a program that fails that way twice fails.
if [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ ! -s "$errors" ]; then
  echo "wine-run.sh: status $status before the program wrote anything; starting it again" >&2
  run "$@"
fi
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit "$status"
