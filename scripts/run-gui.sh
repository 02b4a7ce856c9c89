#!/bin/sh
# Builds the desktop program natively and starts it. Arguments go to the program (two or more
# start it without a window).
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build googletest qt6-base-dev
cmake --preset linux >/dev/null
cmake --build --preset linux --target quellix
exec build/linux/desktop/qt/quellix "$@"
