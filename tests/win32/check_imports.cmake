# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when one of BINARIES imports a DLL that is not part of Windows.
set(system_dlls advapi32 avrt comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32
    user32 uxtheme winmm)
foreach(binary IN LISTS BINARIES)
    execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE headers
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${OBJDUMP} could not read ${binary}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    if(NOT imports)
        message(FATAL_ERROR "${binary}: no imports found")
    endif()
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: ([^.]+)\\.[dD][lL][lL].*" "\\1" dll "${import}")
        string(TOLOWER "${dll}" dll)
        if(NOT dll IN_LIST system_dlls)
            message(FATAL_ERROR "${binary} imports ${dll}.dll, which Windows does not have")
        endif()
    endforeach()
endforeach()
