# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the code itself, run as tests: every C++ source is formatted as
# .clang-format says, and the engine is clean under .clang-tidy.
find_program(SOMNOLUX_CLANG_FORMAT NAMES clang-format clang-format-14)
find_program(SOMNOLUX_CLANG_TIDY NAMES clang-tidy clang-tidy-14)
add_feature_info(clang-format SOMNOLUX_CLANG_FORMAT "formatting test (Debian: clang-format)")
add_feature_info(clang-tidy SOMNOLUX_CLANG_TIDY "engine clang-tidy test (Debian: clang-tidy)")
if(NOT SOMNOLUX_CLANG_FORMAT OR NOT SOMNOLUX_CLANG_TIDY)
    message(FATAL_ERROR "SOMNOLUX_CODE_CHECKS needs clang-format and clang-tidy (Debian: clang-format clang-tidy)")
endif()

# The sources are listed when the test runs, so a new file is checked at once.
add_test(NAME code_is_formatted
    COMMAND ${CMAKE_COMMAND}
        -DCLANG_FORMAT=${SOMNOLUX_CLANG_FORMAT}
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DBINARY_DIR=${PROJECT_BINARY_DIR}
        -P ${CMAKE_CURRENT_LIST_DIR}/check_format.cmake)
set_tests_properties(code_is_formatted PROPERTIES LABELS code)

# The engine's own sources, with the flags of this build from
# compile_commands.json; its headers are checked through them.
get_target_property(_engine_sources somnolux_engine SOURCES)
list(FILTER _engine_sources INCLUDE REGEX "\\.cpp$")
list(TRANSFORM _engine_sources PREPEND ${PROJECT_SOURCE_DIR}/engine/)
add_test(NAME engine_is_clang_tidy_clean
    COMMAND ${SOMNOLUX_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${_engine_sources})
set_tests_properties(engine_is_clang_tidy_clean PROPERTIES LABELS code TIMEOUT 600)
