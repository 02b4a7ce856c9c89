# The Debian packages, one per install component. The desktop package depends on the console one
# of the same version: its metainfo and manual page offer quellixcmd as part of Quellix, and one
# who installs the desktop program from a software centre gets what the single package gave; the
# console package needs nothing of the desktop one, so it installs without Qt.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_CONSOLE_PACKAGE_NAME ${QUELLIX_CONSOLE_PACKAGE})
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME ${QUELLIX_DESKTOP_PACKAGE})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DESKTOP_DEPENDS console)
# Under /usr as the distribution's own packages, whatever prefix the build was configured for:
# the desktop program finds its documents from its own folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # each package's own programs: Qt only for the desktop one
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Each description's first line is the package's summary; no CPACK_PACKAGE_DESCRIPTION_SUMMARY, or
# CPack would put that one line before both.
set(about
    "Quellix deletes every file of a folder tree, or only those that pass its
filters by extension, mask, age and size, and removes the folders that become
empty. It can overwrite files 1, 3, 7 or 35 times before deleting them,
schedule deletion for the next restart, and report what it could not delete.
It never empties the root of the file system, never follows a link out of the
tree and never enters another file system mounted inside it.
")
set(CPACK_DEBIAN_CONSOLE_DESCRIPTION
    "empty folder trees fast, with filters and secure overwriting (console)
${about}
This package holds quellixcmd, the console program, with its manual page and
its bash completion.")
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION
    "empty folder trees fast, with filters and secure overwriting (desktop)
${about}
This package holds quellix, the desktop program: a queue of folders, the
settings in a window, and \"Empty with Quellix\" on a folder's right-click menu
in Dolphin, Nemo and the file managers that read FileManager-Actions.")
