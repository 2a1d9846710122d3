# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every file of the source tree has a licence (reuse lint). reuse tells the
# sources from build folders and editor files only through git, so in a git
# checkout it lints the tree itself; elsewhere (a source tarball, git not
# installed) it lints a copy of the tree without what .gitignore leaves out.
# Variables: REUSE, GIT (may be empty), SOURCE_DIR, WORK_DIR.
cmake_minimum_required(VERSION 3.25)

set(in_git_checkout FALSE)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --is-inside-work-tree
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(result EQUAL 0)
        set(in_git_checkout TRUE)
    endif()
endif()

if(in_git_checkout)
    set(root "${SOURCE_DIR}")
else()
    if(NOT GIT)
        message(STATUS "git is not installed: linting a copy of the source files alone")
    else()
        message(STATUS "not a git checkout: linting a copy of the source files alone")
    endif()
    set(root "${WORK_DIR}/tree")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}")
    # What .gitignore leaves out: the build and output folders at the top and
    # editor swap files anywhere.
    file(GLOB top LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*"
        "${SOURCE_DIR}/.*")
    foreach(entry IN LISTS top)
        if(entry MATCHES "^(build|out|\\.git)$")
            continue()
        endif()
        file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${root}" PATTERN "*.swp" EXCLUDE)
    endforeach()
endif()

execute_process(COMMAND "${REUSE}" --root "${root}" lint RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "reuse lint found files without a licence (${result})")
endif()
