# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration and the Debian package. Included at the end of the top
# CMakeLists, after every target exists.
include(GNUInstallDirs)

# The icons, written at build time by the tool in assets/.
if(TARGET somnolux_icons)
    get_target_property(_somnolux_icon_dir somnolux_icons SOMNOLUX_ICON_DIR)
    install(DIRECTORY ${_somnolux_icon_dir}/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons FILES_MATCHING PATTERN "somnolux.*")
endif()

# The manual page and the changelog are installed compressed, as Debian
# installs them: gzip at its best, without a name or time stamp inside, so
# that two builds give the same bytes.
find_program(SOMNOLUX_GZIP gzip REQUIRED)
set(_somnolux_generated_docs ${CMAKE_BINARY_DIR}/generated-docs)
foreach(_document somnolux.1 changelog)
    add_custom_command(
        OUTPUT ${_somnolux_generated_docs}/${_document}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${_document}
            ${_somnolux_generated_docs}/${_document}
        COMMAND ${SOMNOLUX_GZIP} -9nf ${_somnolux_generated_docs}/${_document}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_document}
        COMMENT "Compressing ${_document}"
        VERBATIM
    )
endforeach()
add_custom_target(somnolux_docs ALL DEPENDS
    ${_somnolux_generated_docs}/somnolux.1.gz ${_somnolux_generated_docs}/changelog.gz)
# Building the program alone (as scripts/run.sh does) must leave a tree that
# installs: the install rules read the icons and the compressed documents.
if(TARGET somnolux)
    add_dependencies(somnolux somnolux_docs)
    if(TARGET somnolux_icons)
        add_dependencies(somnolux somnolux_icons)
    endif()
endif()

install(FILES ${_somnolux_generated_docs}/somnolux.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_somnolux_generated_docs}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/somnolux.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/io.github.somnolux.Somnolux.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A stripped install (cpack strips) also drops the compiler's identification
# and the notes, as Debian's own packaging does.
if(TARGET somnolux AND CMAKE_OBJCOPY AND NOT WIN32)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/somnolux\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()

# On Windows the icon becomes the application's resource MAINICON.
if(WIN32 AND TARGET somnolux)
    target_sources(somnolux PRIVATE ${CMAKE_CURRENT_LIST_DIR}/somnolux.rc)
    target_include_directories(somnolux PRIVATE ${_somnolux_icon_dir})
endif()

set(CPACK_PACKAGE_NAME somnolux)
set(CPACK_PACKAGE_VENDOR "Somnolux developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exercises for training the subconscious")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Somnolux developers <somnolux@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Debian shows the long description as it is written: lines of at most 80
# columns, an empty line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Somnolux runs short exercises aimed at the subconscious. While an exercise
runs, its window flashes Russian phrases in two large lines and alternates two
red-and-blue pictures in its middle, one tick every 50 ms or every 20 ms; the
lucid-dream exercise ends the program after ten minutes.

Warning: the pictures flash 10 to 25 times a second. Do not use the program if
you have, or may have, photosensitive epilepsy or a similar condition.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's fonts are looked up by name at run time, so no library links them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
include(CPack)

if(BUILD_TESTING)
    include(${CMAKE_CURRENT_LIST_DIR}/tests.cmake)
endif()
