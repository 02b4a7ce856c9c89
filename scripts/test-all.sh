#!/bin/sh
# Builds and runs every test of every preset: native, native under ASan+UBSan, Windows x64 under
# wine; the Windows x86 build is compiled only (this machine cannot run 32-bit code), and so is
# the console program without the desktop one (its tests are the linux preset's).
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build googletest qt6-base-dev mingw-w64 wine64 systemd e2fsprogs
scripts/ensure-packages.sh clang libclang-rt-dev  # fuzz targets
scripts/ensure-packages.sh nsis lintian desktop-file-utils appstream man-db dpkg-dev  # packages
scripts/ensure-packages.sh xvfb icoutils  # the Win32 face: wine's display, the program icon
scripts/ensure-packages.sh pkgconf libfuse3-dev fuse3  # the simulated network share
jobs="-j$(nproc)"
for preset in linux linux-sanitize windows-x64; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -- "$jobs"
  # The Win32 face's tests make real windows, which wine makes only on an X display.
  display=""
  if [ "$preset" = windows-x64 ]; then display=scripts/with-xvfb.sh; fi
  $display ctest --preset "$preset" "$jobs"
done
echo "=== linux-console (the console program and its tests without the desktop, built only)"
cmake --preset linux-console >/dev/null
cmake --build --preset linux-console --target quellixcmd console_tests -- "$jobs"
echo "=== windows-x86 (compiled only)"
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 -- "$jobs"
echo "=== packages (cmake --install, Debian packages, Windows installers and zips)"
scripts/check-packages.sh
echo "=== fuzz (each reader's fuzz target about 30 s on its corpus)"
scripts/run-fuzzers.sh 30
echo "All tests passed."
