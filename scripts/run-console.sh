#!/bin/sh
# Builds the console program natively, and nothing else, and runs it with the given arguments.
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build googletest qt6-base-dev
cmake --preset linux >/dev/null
cmake --build --preset linux --target quellixcmd
exec build/linux/console/quellixcmd "$@"
