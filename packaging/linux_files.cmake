# The files a Linux system expects beside the programs: the manual pages and the Debian changelog
# (compressed, as Debian ships them), the copyright file, and, with the desktop program, its
# desktop entry, metainfo and icons.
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

install(FILES ${QUELLIX_COMPRESSED_DIR}/quellixcmd.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Where bash-completion loads a command's completion from when it is first typed.
install(FILES quellixcmd.bash-completion RENAME quellixcmd
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
if(TARGET quellix)
  install(FILES ${QUELLIX_COMPRESSED_DIR}/quellix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The licence in the machine-readable copyright format: each line of Eula.txt indented by one
# blank, an empty line written as " .".
file(READ ${QUELLIX_RESOURCES}/Eula.txt eula)
string(STRIP "${eula}" eula)
while(eula MATCHES "\n\n")
  string(REPLACE "\n\n" "\n.\n" eula "${eula}")
endwhile()
string(REPLACE "\n" "\n " QUELLIX_EULA_PARAGRAPH " ${eula}")
configure_file(copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${QUELLIX_COMPRESSED_DIR}/changelog.gz
        DESTINATION ${QUELLIX_DOCUMENT_DIR})

if(TARGET quellix)
  # The window names its desktop entry, so the desktop shows the entry's name and icon for it.
  target_compile_definitions(quellix PRIVATE QUELLIX_APP_ID="${QUELLIX_APP_ID}")
  configure_file(desktop-entry.desktop.in ${QUELLIX_APP_ID}.desktop @ONLY)
  configure_file(metainfo.xml.in ${QUELLIX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUELLIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUELLIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  # quellix-<size>.png, drawn square, in every size there is.
  file(GLOB icons CONFIGURE_DEPENDS ${QUELLIX_RESOURCES}/quellix-*.png)
  foreach(icon ${icons})
    string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME quellix.png)
  endforeach()
endif()
