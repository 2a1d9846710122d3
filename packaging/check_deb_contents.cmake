# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Looks inside the .deb that build_deb.cmake made: its control fields, what it
# depends on and every file it installs. Variables: DPKG_DEB, OUTPUT_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/find_deb.cmake)

function(deb_field field out)
    execute_process(COMMAND "${DPKG_DEB}" -f "${deb}" ${field}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

deb_field(Package package)
deb_field(Maintainer maintainer)
deb_field(Depends depends)
deb_field(Description description)
if(NOT package STREQUAL "somnolux")
    message(FATAL_ERROR "Package is '${package}'")
endif()
if(NOT maintainer STREQUAL "Somnolux developers <somnolux@example.org>")
    message(FATAL_ERROR "Maintainer is '${maintainer}'")
endif()

# Package managers show the description as it stands: no line may be wider
# than 80 columns, and the warning must be there to read before installing.
string(REPLACE "\n" ";" description_lines "${description}")
foreach(line IN LISTS description_lines)
    string(LENGTH "${line}" width)
    if(width GREATER 80)
        message(FATAL_ERROR "description line of ${width} columns: '${line}'")
    endif()
endforeach()
if(NOT description MATCHES "photosensitive epilepsy")
    message(FATAL_ERROR "the description carries no photosensitivity warning:\n${description}")
endif()

# The fonts are looked up by name at run time; dpkg-shlibdeps finds the rest
# from the program's own libraries (libsystemd0 for the system bus).
set(expected_depends fonts-dejavu-core fonts-liberation libc6 libstdc++6 libqt6widgets6
    libsystemd0)
# The package names alone, without version constraints.
string(REPLACE ", " ";" depends_list "${depends}")
list(TRANSFORM depends_list REPLACE " .*" "")
foreach(dependency IN LISTS expected_depends)
    if(NOT dependency IN_LIST depends_list)
        message(FATAL_ERROR "Depends lacks ${dependency}: '${depends}'")
    endif()
endforeach()

# Unpack into a scratch root, as dpkg would, and look for every file.
set(root "${OUTPUT_DIR}/root")
file(REMOVE_RECURSE "${root}")
execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
set(expected_files
    usr/bin/somnolux
    usr/share/applications/somnolux.desktop
    usr/share/metainfo/io.github.somnolux.Somnolux.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/somnolux.svg
    usr/share/man/man1/somnolux.1.gz
    usr/share/doc/somnolux/copyright
    usr/share/doc/somnolux/changelog.gz)
foreach(size 32 48 64 128 256)
    list(APPEND expected_files usr/share/icons/hicolor/${size}x${size}/apps/somnolux.png)
endforeach()
foreach(path IN LISTS expected_files)
    if(NOT EXISTS "${root}/${path}")
        message(FATAL_ERROR "the package does not install /${path}")
    endif()
endforeach()
message(STATUS "${deb}: Depends: ${depends}")
