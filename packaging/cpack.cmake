# The packages made from the install rules: a Debian package on Linux, an installer and a zip for
# Windows (each from its own cross build, so the x86 ones hold the 32-bit programs).
set(CPACK_PACKAGE_NAME Quellix)
set(CPACK_PACKAGE_VENDOR "Quellix developers")
set(CPACK_PACKAGE_CONTACT "Quellix developers <dev@quellix.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUELLIX_WEB_ADDRESS})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "empty folder trees fast, with filters and secure overwriting")
set(CPACK_PACKAGE_DESCRIPTION
    "Quellix deletes every file of a folder tree, or only those that pass its
filters by extension, mask, age and size, and removes the folders that become
empty. It can overwrite files 1, 3, 7 or 35 times before deleting them,
schedule deletion for the next restart, and report what it could not delete.
It never empties the root of the file system, never follows a link out of the
tree and never enters another file system mounted inside it.
")
if(TARGET quellix)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "
This package holds quellixcmd, the console program, and quellix, the desktop
program.")
else()
  string(APPEND CPACK_PACKAGE_DESCRIPTION "
This package holds quellixcmd, the console program.")
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${QUELLIX_RESOURCES}/Eula.txt)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR NSIS ZIP)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Quellix)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quellix)  # one entry, replaced by each new version
  set(CPACK_NSIS_DISPLAY_NAME Quellix)
  set(CPACK_NSIS_PACKAGE_NAME Quellix)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${QUELLIX_PROGRAM_DIR})
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_URL_INFO_ABOUT ${QUELLIX_WEB_ADDRESS})
  set(CPACK_NSIS_CONTACT ${CPACK_PACKAGE_CONTACT})
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  endif()
  if(TARGET quellix)
    set(CPACK_PACKAGE_EXECUTABLES quellix Quellix)  # a Start menu entry for the desktop program
  endif()
else()
  set(CPACK_GENERATOR DEB)
  # Under /usr as the distribution's own packages, whatever prefix the build was configured for:
  # the desktop program finds its documents from its own folder.
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
