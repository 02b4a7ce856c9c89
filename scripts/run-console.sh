#!/bin/sh
# Builds the console program natively, and nothing else (no Qt needed), and runs it with the given
# arguments.
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build googletest
cmake --preset linux-console >/dev/null
cmake --build --preset linux-console --target quellixcmd
exec build/linux-console/console/quellixcmd "$@"
