# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Formats the manual page as groff and as man do, with every warning on, and
# fails on any warning. man reads the compressed page that is installed.
# Variables: GROFF, MAN, SOURCE, INSTALLED.
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C.UTF-8)
foreach(command
        "${GROFF};-ww;-z;-man;-Kutf8;-Tutf8;${SOURCE}"
        "${MAN};--warnings;--local-file;${INSTALLED}")
    execute_process(COMMAND ${command} RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "${command} (${result}):\n${warnings}")
    endif()
endforeach()
if(NOT output MATCHES "WARNINGS.*photosensitive epilepsy")
    message(FATAL_ERROR "the formatted page lacks its warning:\n${output}")
endif()
message(STATUS "the manual page formats without warnings")
