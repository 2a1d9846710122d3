# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, Somnolux-<version>-setup.exe beside the build's top
# folder, made with NSIS from the program, the licence and the icon.
find_program(SOMNOLUX_MAKENSIS makensis REQUIRED DOC "NSIS, for the Windows installer (Debian: nsis)")
set(SOMNOLUX_INSTALLER ${CMAKE_BINARY_DIR}/Somnolux-${PROJECT_VERSION}-setup.exe
    CACHE INTERNAL "the Windows installer")
get_target_property(_icon somnolux_icon_file SOMNOLUX_ICON)
# The program as the build made it, without its debugging symbols.
set(_shipped ${CMAKE_CURRENT_BINARY_DIR}/installer/somnolux.exe)
add_custom_command(
    OUTPUT ${SOMNOLUX_INSTALLER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/installer
    COMMAND ${CMAKE_STRIP} --strip-debug -o ${_shipped} $<TARGET_FILE:somnolux>
    COMMAND ${SOMNOLUX_MAKENSIS} -V2 -NOCD -INPUTCHARSET UTF8
            -DVERSION=${PROJECT_VERSION}
            -DPROGRAM_FILE=${_shipped}
            -DLICENCE_FILE=${PROJECT_SOURCE_DIR}/LICENSE
            -DICON_FILE=${_icon}
            -DOUTFILE=${SOMNOLUX_INSTALLER}
            ${CMAKE_CURRENT_LIST_DIR}/somnolux.nsi
    DEPENDS somnolux somnolux_icon_file ${CMAKE_CURRENT_LIST_DIR}/somnolux.nsi
            ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Making the Windows installer"
    VERBATIM)
add_custom_target(somnolux_installer ALL DEPENDS ${SOMNOLUX_INSTALLER})
