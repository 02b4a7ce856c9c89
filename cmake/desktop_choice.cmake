# Whether the desktop program is built (QUELLIX_WITH_DESKTOP), from QUELLIX_DESKTOP: AUTO builds
# it where its toolkit is found, ON fails without it, OFF builds the console alone. Windows' own
# controls need nothing found; on Linux the toolkit is Qt 6. The fuzz build has no program.
string(TOUPPER "${QUELLIX_DESKTOP}" desktop_choice)
if(NOT desktop_choice MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "QUELLIX_DESKTOP is AUTO, ON or OFF, not \"${QUELLIX_DESKTOP}\"")
endif()
set(QUELLIX_WITH_DESKTOP OFF)
if(QUELLIX_FUZZ OR desktop_choice STREQUAL "OFF")
  return()
endif()

if(WIN32)
  set(QUELLIX_WITH_DESKTOP ON)
elseif(desktop_choice STREQUAL "ON")
  find_package(Qt6 REQUIRED COMPONENTS Widgets Network Test)
  set(QUELLIX_WITH_DESKTOP ON)
else()
  find_package(Qt6 QUIET COMPONENTS Widgets Network Test)
  set(QUELLIX_WITH_DESKTOP ${Qt6_FOUND})
  if(NOT QUELLIX_WITH_DESKTOP)
    message(STATUS "Qt 6 Widgets not found: building the console program without the desktop one")
  endif()
endif()
