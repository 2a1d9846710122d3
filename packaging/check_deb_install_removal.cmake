# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the .deb with dpkg into an empty scratch root, removes and purges
# it again, and checks that the files arrived and that nothing at all is
# left behind. The package has no maintainer scripts, so dpkg needs no chroot.
# Variables: DPKG, DPKG_QUERY, OUTPUT_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/find_deb.cmake)

set(root "${OUTPUT_DIR}/sandbox")
set(admindir "${root}/var/lib/dpkg")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${admindir}/info" "${admindir}/updates")
file(TOUCH "${admindir}/status" "${admindir}/available")

# The scratch root has no other package, so what the program depends on is
# missing there on purpose.
set(dpkg "${DPKG}" --root=${root} --admindir=${admindir} --log=/dev/null --force-not-root
    --force-depends --force-script-chrootless)
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
endfunction()

function(files_outside_the_database out)
    file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
    list(FILTER left EXCLUDE REGEX "^(var|var/lib|var/lib/dpkg(/.*)?)$")
    set(${out} "${left}" PARENT_SCOPE)
endfunction()

run(${dpkg} --install "${deb}")
execute_process(COMMAND "${DPKG_QUERY}" --admindir=${admindir} --listfiles somnolux
    OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
foreach(path /usr/share/applications/somnolux.desktop /usr/share/man/man1/somnolux.1.gz)
    if(NOT EXISTS "${root}${path}" OR NOT listed MATCHES "\n${path}\n")
        message(FATAL_ERROR "dpkg did not install ${path}; it lists:\n${listed}")
    endif()
endforeach()
files_outside_the_database(installed)
if(NOT installed)
    message(FATAL_ERROR "dpkg installed nothing into ${root}")
endif()

run(${dpkg} --remove somnolux)
run(${dpkg} --purge somnolux)
files_outside_the_database(left)
if(left)
    string(REPLACE ";" "\n  " left "${left}")
    message(FATAL_ERROR "left behind after purging the package:\n  ${left}")
endif()
execute_process(COMMAND "${DPKG_QUERY}" --admindir=${admindir} --status somnolux
    RESULT_VARIABLE still_known OUTPUT_QUIET ERROR_QUIET)
if(still_known EQUAL 0)
    message(FATAL_ERROR "dpkg still knows the package after the purge")
endif()
message(STATUS "installed ${deb} into a scratch root and purged it without a trace")
