# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Debian's hardening flags, as dpkg-buildflags gives them, for the release
# build that the package is made from: position-independent executables,
# stack protector, checked string and memory functions, format-string
# warnings, and a read-only relocation table resolved at start.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Undefined first: some compilers define their own level, and a redefinition
# warns.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
# Only ELF linkers know these; a Windows (PE) program has no such table.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
# MinGW's C runtime has neither the stack guard nor the checked functions;
# GCC's own library brings both, and it goes last on the link line.
if(MINGW)
    string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
endif()
