# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Validates the desktop entry and fails on every error, warning and hint,
# which desktop-file-validate prints but does not fail on.
# SingleMainWindow came with version 1.5 of the desktop entry format; a
# validator older than that (Debian 12 ships one) calls the key unknown, and
# then the rest of the entry is validated without it.
# Variables: VALIDATOR, ENTRY, OUTPUT_DIR.
cmake_minimum_required(VERSION 3.25)

function(validate entry out)
    execute_process(COMMAND "${VALIDATOR}" "${entry}"
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

validate("${ENTRY}" output)
set(unknown_key_message
    "contains key \"SingleMainWindow\" in group \"Desktop Entry\", but keys extending the format should start with \"X-\"")
string(FIND "${output}" "${unknown_key_message}" unknown_at)
if(NOT unknown_at EQUAL -1)
    file(READ "${ENTRY}" entry_text)
    string(REPLACE "\nSingleMainWindow=true\n" "\n" without_key "${entry_text}")
    if(without_key STREQUAL entry_text)
        message(FATAL_ERROR "SingleMainWindow is not simply true in ${ENTRY}")
    endif()
    get_filename_component(name "${ENTRY}" NAME)
    file(WRITE "${OUTPUT_DIR}/${name}" "${without_key}")
    message(STATUS "this validator predates SingleMainWindow; validating the rest")
    validate("${OUTPUT_DIR}/${name}" output)
endif()
if(NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
message(STATUS "the desktop entry is valid, without a hint")
