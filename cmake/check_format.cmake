# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source differs from what clang-format makes of it.
# Variables: CLANG_FORMAT, SOURCE_DIR, BINARY_DIR. Generated code is left out:
# the binary directory, and build/ and out/ where the presets put theirs.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE found "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(skipped "${SOURCE_DIR}/build/" "${SOURCE_DIR}/out/" "${SOURCE_DIR}/.git/" "${BINARY_DIR}/")
set(sources)
foreach(source IN LISTS found)
    set(keep ON)
    foreach(prefix IN LISTS skipped)
        string(FIND "${source}" "${prefix}" at)
        if(at EQUAL 0)
            set(keep OFF)
        endif()
    endforeach()
    if(keep)
        list(APPEND sources "${source}")
    endif()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ sources found under ${SOURCE_DIR}")
endif()
execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-format would change the files above; run clang-format -i on them")
endif()
message(STATUS "${count} C++ sources formatted as .clang-format says")
