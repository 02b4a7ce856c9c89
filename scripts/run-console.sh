#!/bin/sh
# Builds both programs natively and runs quellixcmd with the given arguments.
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build googletest qt6-base-dev
cmake --preset linux >/dev/null
cmake --build --preset linux
exec build/linux/console/quellixcmd "$@"
