# The files a Linux system expects beside the programs: the manual pages and the Debian changelog
# (compressed, as Debian ships them), each package's documents, copyright file and lintian
# overrides (where it needs any), and, with the desktop program, its desktop entry, the folders' right-click entries of
# the file managers, its metainfo and icons.
find_program(QUELLIX_GZIP gzip REQUIRED)
set(QUELLIX_COMPRESSED_DIR ${CMAKE_CURRENT_BINARY_DIR}/compressed)

# `source` as <name>.gz in the compressed folder; -n leaves out the name and the time, so every
# build gives the same bytes.
function(quellix_compress source name)
  set(copy ${QUELLIX_COMPRESSED_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${QUELLIX_GZIP} -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY QUELLIX_COMPRESSED_FILES ${copy}.gz)
endfunction()

configure_file(quellix.1.in quellix.1 @ONLY)
quellix_compress(${CMAKE_CURRENT_SOURCE_DIR}/quellixcmd.1 quellixcmd.1)
quellix_compress(${CMAKE_CURRENT_BINARY_DIR}/quellix.1 quellix.1)
quellix_compress(${CMAKE_CURRENT_SOURCE_DIR}/debian-changelog changelog)
get_property(compressed DIRECTORY PROPERTY QUELLIX_COMPRESSED_FILES)
add_custom_target(quellix_compressed_files ALL DEPENDS ${compressed})

# The licence in the machine-readable copyright format: each line of Eula.txt indented by one
# blank, an empty line written as " .".
file(READ ${QUELLIX_RESOURCES}/Eula.txt eula)
string(STRIP "${eula}" eula)
while(eula MATCHES "\n\n")
  string(REPLACE "\n\n" "\n.\n" eula "${eula}")
endwhile()
string(REPLACE "\n" "\n " QUELLIX_EULA_PARAGRAPH " ${eula}")
configure_file(copyright.in copyright @ONLY)

# What every Debian package holds of its own: the README, the copyright file and the changelog in
# share/doc/<package>, and, when files of overrides are given, the lintian overrides named after
# the package, each about a file of that package alone.
function(quellix_package_files component package)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_BINARY_DIR}/copyright
                ${QUELLIX_COMPRESSED_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  if(NOT ARGN)
    return()
  endif()
  set(overrides "")
  foreach(source ${ARGN})
    file(READ ${source} text)
    string(APPEND overrides "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/lintian-overrides/${package} "${overrides}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lintian-overrides/${package}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component})
endfunction()

quellix_package_files(console ${QUELLIX_CONSOLE_PACKAGE})
install(FILES ${QUELLIX_COMPRESSED_DIR}/quellixcmd.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT console)
# Where bash-completion loads a command's completion from when it is first typed.
install(FILES quellixcmd.bash-completion RENAME quellixcmd
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions COMPONENT console)

if(NOT TARGET quellix)
  return()
endif()
quellix_package_files(desktop ${QUELLIX_DESKTOP_PACKAGE} folder-menu/lintian-overrides)
# Where the program looks for what its File menu opens (QUELLIX_DOCUMENTS_FROM_PROGRAM).
install(FILES ${QUELLIX_RESOURCES}/Eula.txt ${QUELLIX_RESOURCES}/Changelog.txt
        DESTINATION ${QUELLIX_DOCUMENT_DIR} COMPONENT desktop)
install(FILES ${QUELLIX_COMPRESSED_DIR}/quellix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT desktop)
# The window names its desktop entry, so the desktop shows the entry's name and icon for it.
target_compile_definitions(quellix PRIVATE QUELLIX_APP_ID="${QUELLIX_APP_ID}")
configure_file(desktop-entry.desktop.in ${QUELLIX_APP_ID}.desktop @ONLY)
configure_file(metainfo.xml.in ${QUELLIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUELLIX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT desktop)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUELLIX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo COMPONENT desktop)
# "Empty with Quellix" on a folder's right-click menu, for the file managers that read such entries
# from installed files: Dolphin and Konqueror (a KIO service menu, executable: KIO 5.85 and later
# ignore one that is not, outside the system's own folders), Nemo (an action), and those that read
# the FileManager-Actions entries (PCManFM-Qt, Caja with caja-actions). Each only queues the
# folders in the program.
install(PROGRAMS folder-menu/kio-servicemenu.desktop RENAME quellix-empty.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/kio/servicemenus COMPONENT desktop)
install(FILES folder-menu/quellix-empty.nemo_action
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/nemo/actions COMPONENT desktop)
install(FILES folder-menu/file-manager-action.desktop RENAME quellix-empty.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/file-manager/actions COMPONENT desktop)
# quellix-<size>.png, drawn square, in every size there is.
file(GLOB icons CONFIGURE_DEPENDS ${QUELLIX_RESOURCES}/quellix-*.png)
foreach(icon ${icons})
  string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME quellix.png COMPONENT desktop)
endforeach()
