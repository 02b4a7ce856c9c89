#!/bin/sh
# Pictures of the Windows desktop program for review: builds the x64 tests and runs their
# screenshot tests under wine on a display of its own. PNG files of the main window, every
# settings page and sub-page, and the About box land in the folder given (default
# build/windows-x64/screenshots). Usage: scripts/win32-screenshots.sh [folder]
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh cmake ninja-build googletest mingw-w64 wine64 xvfb icoutils
folder=$(realpath -m "${1:-build/windows-x64/screenshots}")
mkdir -p "$folder"
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target win32_tests -- "-j$(nproc)"
wine=$(sed -n 's/^QUELLIX_WINE:FILEPATH=//p' build/windows-x64/CMakeCache.txt)
# Wine shows the Linux file system as drive Z:.
QUELLIX_SCREENSHOT_DIR="Z:$(printf '%s' "$folder" | tr / '\\')" scripts/with-xvfb.sh \
  cmake/wine-run.sh "$wine" "$PWD/build/windows-x64/wine-prefix" build/windows-x64/tests/win32_tests.exe \
  --gtest_filter='ScreenshotsTest.*'
echo "Screenshots in $folder"
