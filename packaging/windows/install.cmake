# What the Windows installer puts beside vorna.exe and vorna-archive.exe in
# bin\: the Qt and Qwt DLLs and only the plugins the program loads, the
# MinGW-w64 runtime, and Qt's own Italian texts (translations\qtbase_it.qm).
# The program's translation and help pages go to share\vorna as on Linux.

set(VORNA_QT_DLLS Core Gui Widgets PrintSupport Svg Sql Network)
foreach(module IN LISTS VORNA_QT_DLLS)
  install(FILES $<TARGET_FILE:Qt5::${module}> DESTINATION bin)
endforeach()
# Qwt's own dependency.
find_package(Qt5 REQUIRED COMPONENTS Concurrent)
install(FILES $<TARGET_FILE:Qt5::Concurrent> DESTINATION bin)
find_file(VORNA_QWT_DLL NAMES qwt-qt5.dll qwt.dll PATH_SUFFIXES bin lib REQUIRED)
install(FILES "${VORNA_QWT_DLL}" DESTINATION bin)

# The plugins the program loads: the platform, the native style, printing,
# the archive's SQLite driver.
install(FILES $<TARGET_FILE:Qt5::QWindowsIntegrationPlugin> DESTINATION bin/platforms)
install(FILES $<TARGET_FILE:Qt5::QWindowsVistaStylePlugin> DESTINATION bin/styles)
install(FILES $<TARGET_FILE:Qt5::QWindowsPrinterSupportPlugin> DESTINATION bin/printsupport)
install(FILES $<TARGET_FILE:Qt5::QSQLiteDriverPlugin> DESTINATION bin/sqldrivers)

# The MinGW-w64 runtime, where the compiler keeps it.
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}")
      message(FATAL_ERROR "MinGW-w64 runtime ${dll} not found")
    endif()
    install(FILES "${dll_path}" DESTINATION bin)
  endforeach()
endif()

# Qt's buttons and dialogs in Italian: the .qm of Debian's qttranslations5-l10n.
set(VORNA_QTBASE_IT_QM "/usr/share/qt5/translations/qtbase_it.qm" CACHE FILEPATH
    "Qt's own Italian texts, installed into translations\\ beside the program")
install(FILES "${VORNA_QTBASE_IT_QM}" DESTINATION bin/translations)

# The installer: CPack's NSIS generator (Debian's nsis), a per-machine install
# into Program Files\Vorna with Start-menu and desktop shortcuts and an entry
# in Apps & features; "/S" installs and uninstalls silently.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME "Vorna-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Vorna")
set(CPACK_NSIS_PACKAGE_NAME "Vorna")
set(CPACK_NSIS_DISPLAY_NAME "Vorna")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${CMAKE_SOURCE_DIR}/images/vorna.ico")
set(CPACK_NSIS_MUI_UNIICON "${CMAKE_SOURCE_DIR}/images/vorna.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\vorna.exe")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
set(CPACK_PACKAGE_EXECUTABLES "vorna" "Vorna")
# The desktop shortcut for everyone, whatever the options page would have asked.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$DESKTOP\\\\Vorna.lnk' '$INSTDIR\\\\bin\\\\vorna.exe'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$DESKTOP\\\\Vorna.lnk'")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit installer (Debian's nsis has the amd64 stubs): it runs where the
# program runs, without a 32-bit layer. The finish page offers to start the
# program, in the installer's language (the system's: Italian or English).
set(CPACK_NSIS_MUI_FINISHPAGE_RUN vorna.exe)
# NSIS strings in single quotes: CPack passes double quotes on unescaped.
set(CPACK_NSIS_DEFINES [=[Target amd64-unicode
  LangString VornaStartText 1040 'Avvia Vorna'
  LangString VornaStartText 1033 'Start Vorna'
  !define MUI_FINISHPAGE_RUN_TEXT '$(VornaStartText)']=])
# No licence page: CPack would show its own placeholder text.
set(CPACK_NSIS_LICENSE_PAGE "; no licence page")
# No stripping of Windows binaries by the host's tools.
set(CPACK_STRIP_FILES OFF)
