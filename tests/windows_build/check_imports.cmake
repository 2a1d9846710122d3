# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a Windows program imports a DLL that Windows does not ship: a
# program must run as the one .exe it is, with nothing installed beside it.
# PROGRAMS names a file listing the programs, one a line; OBJDUMP reads PE.
cmake_minimum_required(VERSION 3.25)

# DLLs that every Windows from 10 on has in System32. A DLL joins this list
# only if that holds for it.
set(system_dlls
    advapi32 avrt bcrypt comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt
    ole32 oleacc oleaut32 shcore shell32 shlwapi user32 uxtheme version winmm ws2_32)

file(STRINGS "${PROGRAMS}" programs)
if(NOT programs)
    message(FATAL_ERROR "no programs listed in ${PROGRAMS}")
endif()
set(failures)
foreach(program IN LISTS programs)
    if(NOT EXISTS "${program}")
        message(FATAL_ERROR "${program} is not built")
    endif()
    execute_process(COMMAND "${OBJDUMP}" -p "${program}"
        OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} could not read ${program}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
    if(NOT imports)
        message(FATAL_ERROR "no imports found in ${program}: not a Windows program?")
    endif()
    set(names)
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" name "${import}")
        string(TOLOWER "${name}" name)
        list(APPEND names ${name})
        if(NOT name IN_LIST system_dlls)
            list(APPEND failures "${program} imports ${import}")
        endif()
    endforeach()
    get_filename_component(file "${program}" NAME)
    list(JOIN names ", " names)
    message(STATUS "${file}: ${names}")
endforeach()
if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "not a system DLL:\n${failures}")
endif()
