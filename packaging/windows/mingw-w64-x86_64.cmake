# Cross build for Windows x86-64 with Debian's MinGW-w64 (POSIX threads).
# The target's Qt and Qwt are in VORNA_WINDOWS_PREFIX (made by
# packaging/windows/build-libraries); the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORNA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORNA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORNA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORNA_MINGW_TRIPLET}-windres)

# try_compile re-reads this file without the cache: take the prefix from the environment there.
if(NOT VORNA_WINDOWS_PREFIX)
  set(VORNA_WINDOWS_PREFIX "$ENV{VORNA_WINDOWS_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORNA_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${VORNA_WINDOWS_PREFIX}" /usr/${VORNA_MINGW_TRIPLET})
set(CMAKE_PREFIX_PATH "${VORNA_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the Windows test programs under Wine (QtTest programs only).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine)
