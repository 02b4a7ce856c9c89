# The packages made from the install rules: on Linux a Debian package per component, quellixcmd
# (the console program, no toolkit) and quellix (the desktop program); for Windows an installer and
# a zip of both programs (each from its own cross build, so the x86 ones hold the 32-bit programs).
set(CPACK_PACKAGE_NAME Quellix)
set(CPACK_PACKAGE_VENDOR "Quellix developers")
set(CPACK_PACKAGE_CONTACT "Quellix developers <dev@quellix.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUELLIX_WEB_ADDRESS})
set(CPACK_RESOURCE_FILE_LICENSE ${QUELLIX_RESOURCES}/Eula.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)  # the NSIS code below keeps its backslashes and dollars

if(WIN32)
  include(windows_installer.cmake)
else()
  include(debian_packages.cmake)
endif()

include(CPack)
