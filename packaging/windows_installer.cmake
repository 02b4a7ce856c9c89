# The Windows installer (NSIS) and zip: both programs and the documents in one folder, one entry in
# Add/Remove Programs. With the desktop program the installer also offers a desktop shortcut and
# registers "Empty with Quellix" on Explorer's right-click menu of folders.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_MONOLITHIC_INSTALL ON)  # every component, as the zip holds them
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
# Add/Remove Programs' icon: a program's file (CPack's default is the install folder itself).
if(NOT TARGET quellix)
  set(CPACK_NSIS_INSTALLED_ICON_NAME QuellixCmd.exe)
  return()
endif()
set(CPACK_NSIS_INSTALLED_ICON_NAME Quellix.exe)
set(CPACK_PACKAGE_EXECUTABLES quellix Quellix)  # a Start menu entry for the desktop program

# The desktop shortcut: a box on the finish page, as installers offer it, left unticked. (CPack's
# own box lives on its PATH page, which would add a bin folder that this layout does not have.)
# The shell folders are the all-users ones for an administrator, in the installer as in the
# uninstaller, so the uninstaller finds the shortcut it made.
set(CPACK_NSIS_DEFINES [=[
  !define MUI_FINISHPAGE_SHOWREADME ""
  !define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
  !define MUI_FINISHPAGE_SHOWREADME_TEXT "Create a desktop shortcut"
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
Function CreateDesktopShortcut
  CreateShortCut "$DESKTOP\Quellix.lnk" "$INSTDIR\Quellix.exe"
FunctionEnd
]=])

# "Empty with Quellix" for folders only (Directory, not Drive: a drive's root is no folder to empty
# from a menu), in the classes of the install's scope (SHCTX: all users when run as administrator).
# The entry only queues the folder in the program, which deletes nothing until Delete is pressed.
set(folder_menu_key [=[Software\Classes\Directory\shell\Quellix]=])
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr SHCTX \"${folder_menu_key}\" \"\" \"Empty with Quellix\"
  WriteRegStr SHCTX \"${folder_menu_key}\" \"Icon\" \"$INSTDIR\\Quellix.exe\"
  WriteRegStr SHCTX \"${folder_menu_key}\\command\" \"\" '\"$INSTDIR\\Quellix.exe\" \"%1\"'
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \"${folder_menu_key}\"
  Delete \"$DESKTOP\\Quellix.lnk\"
")
