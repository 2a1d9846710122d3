# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A Windows cross build runs its programs (test discovery at build time, the
# tests) under Wine in a prefix of its own, build/<preset>/wine-prefix,
# through tests/windows_build/wine_session.sh, which keeps one Wine session up
# between the programs (see there why). The prefix is made here, at
# configure time, so that no build or test waits for it; the session starts
# before anything runs a program and the test run ends it.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "Testing a Windows build needs Wine (Debian: wine64); "
        "configure with cmake/toolchain-mingw-w64.cmake")
endif()
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 SOMNOLUX_WINE)
set(SOMNOLUX_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
find_program(SOMNOLUX_SH sh REQUIRED)
set(SOMNOLUX_WINE_SESSION ${SOMNOLUX_SH} ${PROJECT_SOURCE_DIR}/tests/windows_build/wine_session.sh)

# Every target made from now on runs under the build's own prefix and session.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SOMNOLUX_WINE_SESSION} run ${SOMNOLUX_WINEPREFIX} ${SOMNOLUX_WINE})

message(STATUS "Wine prefix: ${SOMNOLUX_WINEPREFIX} (made once, in about a minute)")
execute_process(COMMAND ${SOMNOLUX_WINE_SESSION} create ${SOMNOLUX_WINEPREFIX} ${SOMNOLUX_WINE}
    RESULT_VARIABLE _wine_created)
if(NOT _wine_created EQUAL 0)
    message(FATAL_ERROR "Wine could not create ${SOMNOLUX_WINEPREFIX}; see ${SOMNOLUX_WINEPREFIX}.log")
endif()

# The session is up before any program of the build runs: test discovery
# after each link has a time-out of a few seconds, less than a session takes
# to start on a busy machine. The executables are made to depend on this at
# the end of configuring, when they all exist.
add_custom_target(wine_session ALL
    COMMAND ${SOMNOLUX_WINE_SESSION} start ${SOMNOLUX_WINEPREFIX} ${SOMNOLUX_WINE}
    COMMENT "Starting the Wine session"
    VERBATIM)

function(_somnolux_executables_in directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    set(executables)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND executables ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _somnolux_executables_in(${subdirectory} more)
        list(APPEND executables ${more})
    endforeach()
    set(${out} ${executables} PARENT_SCOPE)
endfunction()

function(_somnolux_tests_in directory out)
    get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _somnolux_tests_in(${subdirectory} more)
        list(APPEND tests ${more})
    endforeach()
    set(${out} ${tests} PARENT_SCOPE)
endfunction()

function(_somnolux_wine_after_configure)
    _somnolux_executables_in(${PROJECT_SOURCE_DIR} executables)
    set(files)
    # The tests that gtest_discover_tests finds in a program are known only
    # when ctest runs, as the list <target>_TESTS.
    set(tests)
    foreach(executable IN LISTS executables)
        add_dependencies(${executable} wine_session)
        string(APPEND files "$<TARGET_FILE:${executable}>\n")
        string(APPEND tests "\${${executable}_TESTS};")
    endforeach()
    # Every program this build makes, for the test of what they import.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows_programs.txt CONTENT "${files}")

    _somnolux_tests_in(${PROJECT_SOURCE_DIR} configured)
    list(JOIN configured ";" configured)
    list(JOIN SOMNOLUX_WINE_SESSION " " session)
    file(WRITE ${SOMNOLUX_WINE_SESSION_TESTS}
        "add_test(wine_session_start ${session} start ${SOMNOLUX_WINEPREFIX} ${SOMNOLUX_WINE})\n"
        "set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session LABELS windows)\n"
        "add_test(wine_session_stop ${session} stop ${SOMNOLUX_WINEPREFIX} ${SOMNOLUX_WINE})\n"
        "set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session LABELS windows\n"
        "    DEPENDS \"${configured};${tests}\")\n")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _somnolux_wine_after_configure)
