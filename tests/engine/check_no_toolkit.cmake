# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the engine's sources include a Qt header or its test binary
# links a Qt library.
file(GLOB_RECURSE sources "${SOURCES}/*.h" "${SOURCES}/*.cpp")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
    if(includes)
        message(FATAL_ERROR "${source} includes a Qt header: ${includes}")
    endif()
endforeach()
execute_process(COMMAND ldd "${BINARY}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(libraries MATCHES "libQt")
    message(FATAL_ERROR "the engine tests link a Qt library:\n${libraries}")
endif()
list(LENGTH sources count)
message(STATUS "${count} engine sources, no Qt include, no Qt library")
