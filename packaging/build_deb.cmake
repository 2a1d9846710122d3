# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the .deb from an already built tree, the way a packager runs cpack,
# into OUTPUT_DIR. Variables: CPACK_COMMAND, CPACK_CONFIG, OUTPUT_DIR.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUTPUT_DIR}")
execute_process(
    COMMAND "${CPACK_COMMAND}" -G DEB --config "${CPACK_CONFIG}" -B "${OUTPUT_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs "${OUTPUT_DIR}/somnolux_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one somnolux_*.deb in ${OUTPUT_DIR}, found: ${debs}")
endif()
message(STATUS "built ${debs}")
