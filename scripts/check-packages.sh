#!/bin/sh
# Checks how Quellix installs, from the builds scripts/test-all.sh made: the linux build installed
# into a staging folder and what landed there validated and run; the Debian package built and
# checked; the Windows installers and zips built from the cross builds. Writes only under build/.
set -eu
cd "$(dirname "$0")/.."
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "--- cmake --install into a staging folder"
DESTDIR="$stage" cmake --install build/linux >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/linux/CMakeCache.txt)
installed="$stage$prefix"
(cd "$stage" && find . ! -type d | sort)
desktop-file-validate "$installed"/share/applications/*.desktop
appstreamcli validate --no-net "$installed"/share/metainfo/*.metainfo.xml
for page in "$installed"/share/man/man1/*.1.gz; do
  # As lintian renders a page: any message of groff is a fault of the page.
  messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$messages" ] || { echo "$page: $messages"; exit 1; }
done
"$installed/bin/quellixcmd" /? | grep -q "Quellix Commandline Usage:"
bash -c '. "$1" && complete -p quellixcmd' bash \
  "$installed/share/bash-completion/completions/quellixcmd" >/dev/null

echo "--- cmake --install under another prefix"
# The desktop program looks for its documents in ../share/doc/quellix from its own folder, so an
# install under any prefix finds them.
elsewhere="$stage/elsewhere"
cmake --install build/linux --prefix "$elsewhere" >/dev/null
for document in Eula.txt Changelog.txt; do
  [ -f "$elsewhere/bin/../share/doc/quellix/$document" ] ||
    { echo "no $document where $elsewhere/bin/quellix looks for it"; exit 1; }
done

echo "--- Debian package"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/linux/CPackConfig.cmake)
grep -q "<release version=\"$version\"" "$installed"/share/metainfo/*.metainfo.xml ||
  { echo "the metainfo has no release $version"; exit 1; }
deb="build/packages/quellix_${version}_amd64.deb"
rm -f "$deb"
cpack --preset deb >/dev/null
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --contents "$deb"
# Under /usr as Debian's own packages, whatever prefix the build was configured for.
outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v -e '^\./usr/' -e '^\./$') ||
  true
[ -z "$outside" ] || { echo "outside /usr: $outside"; exit 1; }
# Hardening tags are only information to lintian; here any of them fails the check too.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$stage/lintian" || status=$?
cat "$stage/lintian"
[ "$status" -eq 0 ] || exit "$status"
if grep -q "hardening-" "$stage/lintian"; then
  echo "the programs are not hardened as Debian's build flags harden them"
  exit 1
fi

echo "--- Windows installers and zips"
# <preset> <system> <object format>: the installer and the zip hold programs of that format.
check_windows_packages() {
  package="build/packages/Quellix-$version-$2"
  rm -f "$package.exe" "$package.zip"
  cpack --preset "$1" >/dev/null  # fails when makensis fails
  ls -l "$package.exe" "$package.zip"
  cmake -E tar tf "$package.zip"
  (zip="$PWD/$package.zip" && cd "$stage" && cmake -E tar xf "$zip")
  x86_64-w64-mingw32-objdump -f "$stage/Quellix-$version-$2/QuellixCmd.exe" | grep -q "format $3\$"
}
check_windows_packages windows-x64 win64 pei-x86-64
check_windows_packages windows-x86 win32 pei-i386
