#!/bin/sh
# Checks how Quellix installs, from the builds scripts/test-all.sh made: the linux build installed
# into a staging folder and what landed there validated and run; the two Debian packages built and
# checked; the Windows installers and zips built from the cross builds, and what the installers
# register. Writes only under build/.
set -eu
cd "$(dirname "$0")/.."
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "--- cmake --install into a staging folder"
DESTDIR="$stage" cmake --install build/linux >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/linux/CMakeCache.txt)
installed="$stage$prefix"
(cd "$stage" && find . ! -type d | sort)
# The desktop entry, and Dolphin's service menu: both open the folders they are given, queued.
for entry in "$installed"/share/applications/*.desktop "$installed"/share/kio/servicemenus/*.desktop
do
  desktop-file-validate "$entry"
  grep -qx 'Exec=quellix %F' "$entry" || { echo "$entry: no Exec=quellix %F"; exit 1; }
  grep -qx 'MimeType=inode/directory;' "$entry" || { echo "$entry: not for folders"; exit 1; }
done
[ -x "$installed"/share/kio/servicemenus/quellix-empty.desktop ] ||
  { echo "the service menu is not executable: KIO would not show it"; exit 1; }
# Nemo's action and the FileManager-Actions entry: for folders, with the same command.
grep -qx 'Extensions=dir;' "$installed"/share/nemo/actions/quellix-empty.nemo_action
grep -qx 'MimeTypes=inode/directory;' "$installed"/share/file-manager/actions/quellix-empty.desktop
for entry in "$installed"/share/nemo/actions/quellix-empty.nemo_action \
             "$installed"/share/file-manager/actions/quellix-empty.desktop; do
  grep -qx 'Exec=quellix %F' "$entry" || { echo "$entry: no Exec=quellix %F"; exit 1; }
done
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

echo "--- Debian packages"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/linux/CPackConfig.cmake)
grep -q "<release version=\"$version\"" "$installed"/share/metainfo/*.metainfo.xml ||
  { echo "the metainfo has no release $version"; exit 1; }
console_deb="build/packages/quellixcmd_${version}_amd64.deb"
desktop_deb="build/packages/quellix_${version}_amd64.deb"
rm -f "$console_deb" "$desktop_deb"
cpack --preset deb >/dev/null
# <package>: its files, one path a line, sorted.
files_of() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ { print $6 }' | sort; }
for deb in "$console_deb" "$desktop_deb"; do
  dpkg-deb --field "$deb" Package Version Depends
  dpkg-deb --contents "$deb"
  # Under /usr as Debian's own packages, whatever prefix the build was configured for.
  outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v -e '^\./usr/' -e '^\./$') ||
    true
  [ -z "$outside" ] || { echo "$deb: outside /usr: $outside"; exit 1; }
done
# The console package: quellixcmd with its manual page and completion, nothing of the desktop
# program, and no toolkit among its dependencies.
files_of "$console_deb" >"$stage/console-files"
cat >"$stage/console-expected" <<'END'
./usr/bin/quellixcmd
./usr/share/bash-completion/completions/quellixcmd
./usr/share/doc/quellixcmd/README.md
./usr/share/doc/quellixcmd/changelog.gz
./usr/share/doc/quellixcmd/copyright
./usr/share/man/man1/quellixcmd.1.gz
END
diff -u "$stage/console-expected" "$stage/console-files" ||
  { echo "the console package holds other files than these"; exit 1; }
if dpkg-deb --field "$console_deb" Depends | grep -qi qt; then
  echo "the console package depends on Qt"
  exit 1
fi
# The desktop package: the program and all that shows it on the desktop, and the console package
# of the same version; no file of the console package, which dpkg would refuse to install twice.
files_of "$desktop_deb" >"$stage/desktop-files"
for file in ./usr/bin/quellix ./usr/share/man/man1/quellix.1.gz \
    ./usr/share/applications/org.example.quellix.Quellix.desktop \
    ./usr/share/metainfo/org.example.quellix.Quellix.metainfo.xml \
    ./usr/share/kio/servicemenus/quellix-empty.desktop \
    ./usr/share/nemo/actions/quellix-empty.nemo_action \
    ./usr/share/file-manager/actions/quellix-empty.desktop \
    ./usr/share/icons/hicolor/16x16/apps/quellix.png \
    ./usr/share/icons/hicolor/256x256/apps/quellix.png \
    ./usr/share/doc/quellix/Eula.txt ./usr/share/doc/quellix/Changelog.txt \
    ./usr/share/doc/quellix/copyright ./usr/share/lintian/overrides/quellix; do
  grep -qxF "$file" "$stage/desktop-files" || { echo "the desktop package lacks $file"; exit 1; }
done
both=$(comm -12 "$stage/console-files" "$stage/desktop-files")
[ -z "$both" ] || { echo "in both packages: $both"; exit 1; }
dpkg-deb --contents "$desktop_deb" |
  grep -q '^-rwxr-xr-x .* \./usr/share/kio/servicemenus/quellix-empty\.desktop$' ||
  { echo "the packaged service menu is not executable"; exit 1; }
depends=$(dpkg-deb --field "$desktop_deb" Depends)
for dependency in "quellixcmd (= $version)" libqt6widgets6; do
  case "$depends" in
    *"$dependency"*) ;;
    *) echo "the desktop package does not depend on $dependency"; exit 1 ;;
  esac
done
# Hardening tags are only information to lintian; here any of them fails the check too.
status=0
lintian --fail-on error,warning --display-info "$console_deb" "$desktop_deb" >"$stage/lintian" ||
  status=$?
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
  check_installer_script "build/packages/_CPack_Packages/$2/NSIS/project.nsi"
}
# <project.nsi> <section or function> <line>: the line stands in that part of the script.
script_part_has() {
  sed -n "/^$2\$/,/^\(Section\|Function\)End\$/p" "$1" | sed 's/^ *//' | grep -qxF -- "$3" ||
    { printf '%s: %s lacks: %s\n' "$1" "$2" "$3"; exit 1; }  # dash's echo reads \c in \command
}
# What the generated installer registers and the uninstaller removes: Add/Remove Programs' icon
# is the program; "Empty with Quellix" on folders (never drives) runs the program on the folder;
# the finish page's box makes the desktop shortcut.
check_installer_script() {
  key='SHCTX "Software\Classes\Directory\shell\Quellix"'
  command='SHCTX "Software\Classes\Directory\shell\Quellix\command"'
  install='Section "-Core installation"'
  script_part_has "$1" "$install" "WriteRegStr $key \"\" \"Empty with Quellix\""
  script_part_has "$1" "$install" "WriteRegStr $key \"Icon\" \"\$INSTDIR\\Quellix.exe\""
  script_part_has "$1" "$install" "WriteRegStr $command \"\" '\"\$INSTDIR\\Quellix.exe\" \"%1\"'"
  script_part_has "$1" 'Section "Uninstall"' "DeleteRegKey $key"
  if grep -qi 'Drive\\shell' "$1"; then echo "$1: an entry for drives"; exit 1; fi
  grep -A1 -xF '  Push "DisplayIcon"' "$1" | grep -qxF '  Push "$INSTDIR\Quellix.exe"' ||
    { echo "$1: Add/Remove Programs' icon is not the program"; exit 1; }
  grep -qxF '  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut' "$1" ||
    { echo "$1: the finish page has no desktop shortcut box"; exit 1; }
  script_part_has "$1" 'Function CreateDesktopShortcut' \
    'CreateShortCut "$DESKTOP\Quellix.lnk" "$INSTDIR\Quellix.exe"'
  script_part_has "$1" 'Section "Uninstall"' 'Delete "$DESKTOP\Quellix.lnk"'
}
check_windows_packages windows-x64 win64 pei-x86-64
check_windows_packages windows-x86 win32 pei-i386
