# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs PROGRAM under EMULATOR (its words joined by "|") and fails unless it
# ends with the exit code EXPECTED.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${PROGRAM}" RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status STREQUAL EXPECTED)
    message(FATAL_ERROR "${PROGRAM} ended with ${status}, not ${EXPECTED}:\n${output}")
endif()
message(STATUS "${PROGRAM} ended with ${status}")
