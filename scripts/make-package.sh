#!/bin/sh
# Builds the programs and their packages in build/packages/: "deb" (the two Debian packages),
# "windows-x64" or "windows-x86" (the Windows installer and zip). Builds no test.
set -eu
cd "$(dirname "$0")/.."
case "${1:-}" in
  deb) scripts/ensure-packages.sh g++ cmake ninja-build googletest qt6-base-dev dpkg-dev ;;
  windows-x64 | windows-x86) scripts/ensure-packages.sh cmake ninja-build googletest mingw-w64 nsis icoutils ;;
  *) echo "Usage: $0 deb | windows-x64 | windows-x86" >&2; exit 2 ;;
esac
cmake --workflow --preset "$1"
