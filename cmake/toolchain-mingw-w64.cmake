# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-builds for 64-bit Windows with Debian's mingw-w64 and runs what it
# builds under Wine. The posix-thread compiler, because the win32-thread one
# has no std::mutex or std::thread. The runtime is linked in statically, so
# every program is one .exe that needs only the DLLs Windows ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
# The objdump that reads PE files, for the checks of a binary's imports.
set(CMAKE_OBJDUMP ${_mingw}-objdump CACHE FILEPATH "objdump for PE files")

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Wine's 64-bit loader runs the tests and anything else the build runs.
find_program(SOMNOLUX_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(SOMNOLUX_WINE64 NAMES wine64)
if(SOMNOLUX_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SOMNOLUX_WINE64})
endif()
