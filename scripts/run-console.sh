#!/bin/sh
# Builds quellixcmd natively and runs it with the given arguments.
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build googletest
cmake --preset linux >/dev/null
cmake --build --preset linux
if [ -x build/linux/console/quellixcmd ]; then
  exec build/linux/console/quellixcmd "$@"
fi
echo "Built the engine and its tests; the console program is not part of the tree yet."
