# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs lintian on the .deb that build_deb.cmake made, with every tag it knows
# of, and fails on any tag it shows: an error, a warning, an information or a
# pedantic note.
# Variables: LINTIAN (empty when not installed), OUTPUT_DIR, RELEASE_BUILD.
cmake_minimum_required(VERSION 3.25)
if(NOT LINTIAN)
    message("lintian is not installed (Debian: lintian): the package is not checked")
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/find_deb.cmake)

set(arguments --pedantic --display-info --display-experimental)
if(NOT RELEASE_BUILD)
    # Only the release build is optimised, and the checked string functions
    # need the optimiser; this build cannot carry the hardening.
    list(APPEND arguments --suppress-tags
        hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-relro,hardening-no-pie)
endif()
execute_process(COMMAND "${LINTIAN}" ${arguments} "${deb}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(output MATCHES "(^|\n)[EWIPX]: ")
    message(FATAL_ERROR "lintian ${arguments}:\n${output}")
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian failed (${result}):\n${output}")
endif()
message(STATUS "lintian ${arguments}: no tags\n${output}")
