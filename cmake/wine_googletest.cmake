# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# GoogleTest for a Windows cross build: built from Debian's source package
# (googletest, in /usr/src/googletest) with the same compiler as the tests,
# inside this build. find_package(GTest) in the test folders then finds these
# targets instead of the host's Linux libraries.
include(FetchContent)
set(SOMNOLUX_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest's sources, built with the cross compiler (Debian: googletest)")
if(NOT EXISTS ${SOMNOLUX_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${SOMNOLUX_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR ${SOMNOLUX_GOOGLETEST_SOURCE} OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)

# Not our code: its warnings are not ours to fail on.
foreach(target IN ITEMS gtest gtest_main)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
endforeach()
if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()
