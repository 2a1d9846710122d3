# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the sources under SOURCES (the engine, the front-end layer)
# include a Qt header or their test binary BINARY links a Qt library.
file(GLOB_RECURSE sources "${SOURCES}/*.h" "${SOURCES}/*.cpp")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
    if(includes)
        message(FATAL_ERROR "${source} includes a Qt header: ${includes}")
    endif()
endforeach()
# A Windows program lists the DLLs it imports in its headers ("DLL Name:");
# it is statically linked, so these are all it loads of its own. On Linux,
# ldd also follows the libraries' own dependencies.
if(BINARY MATCHES "\\.exe$")
    if(NOT OBJDUMP)
        find_program(OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
    endif()
    execute_process(COMMAND "${OBJDUMP}" -p "${BINARY}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" libraries "${headers}")
    if(NOT libraries)
        set(status "no imports found")
    endif()
else()
    execute_process(COMMAND ldd "${BINARY}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the libraries of ${BINARY}: ${status}")
endif()
if(libraries MATCHES "Qt[0-9]")
    message(FATAL_ERROR "${BINARY} links a Qt library:\n${libraries}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources in ${SOURCES}, no Qt include, no Qt library")
