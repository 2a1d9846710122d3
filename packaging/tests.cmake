# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks of what is shipped: the licence of every file, the manual page, and
# the .deb package, built once and then examined by several tests.

find_program(SOMNOLUX_REUSE reuse)
add_feature_info(reuse SOMNOLUX_REUSE "licence check of every file (Debian: reuse)")
if(SOMNOLUX_REUSE)
    find_program(SOMNOLUX_GIT git)
    add_test(NAME packaging.every_file_has_a_licence
        COMMAND ${CMAKE_COMMAND}
            -DREUSE=${SOMNOLUX_REUSE}
            -DGIT=$<$<BOOL:${SOMNOLUX_GIT}>:${SOMNOLUX_GIT}>
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DWORK_DIR=${CMAKE_BINARY_DIR}/licence-check
            -P ${CMAKE_CURRENT_LIST_DIR}/check_licences.cmake)
endif()

find_program(SOMNOLUX_DESKTOP_FILE_VALIDATE desktop-file-validate)
add_feature_info(desktop-file-validate SOMNOLUX_DESKTOP_FILE_VALIDATE
    "desktop entry check (Debian: desktop-file-utils)")
if(SOMNOLUX_DESKTOP_FILE_VALIDATE)
    add_test(NAME packaging.desktop_entry_is_valid
        COMMAND ${CMAKE_COMMAND}
            -DVALIDATOR=${SOMNOLUX_DESKTOP_FILE_VALIDATE}
            -DENTRY=${CMAKE_CURRENT_LIST_DIR}/somnolux.desktop
            -DOUTPUT_DIR=${CMAKE_BINARY_DIR}/desktop-entry-check
            -P ${CMAKE_CURRENT_LIST_DIR}/check_desktop_entry.cmake)
endif()

# Validation fails on errors and warnings; infos explain choices, such as the
# developer tag that AppStream before 1.0 does not know yet.
find_program(SOMNOLUX_APPSTREAMCLI appstreamcli)
add_feature_info(appstreamcli SOMNOLUX_APPSTREAMCLI "metainfo check (Debian: appstream)")
if(SOMNOLUX_APPSTREAMCLI)
    add_test(NAME packaging.metainfo_is_valid
        COMMAND ${SOMNOLUX_APPSTREAMCLI} validate --no-net --pedantic
            ${CMAKE_CURRENT_LIST_DIR}/io.github.somnolux.Somnolux.metainfo.xml)
endif()

find_program(SOMNOLUX_MAN man)
find_program(SOMNOLUX_GROFF groff)
add_feature_info(groff SOMNOLUX_GROFF "manual page check (Debian: man-db, groff)")
if(SOMNOLUX_MAN AND SOMNOLUX_GROFF)
    add_test(NAME packaging.manual_page_formats_without_warnings
        COMMAND ${CMAKE_COMMAND}
            -DMAN=${SOMNOLUX_MAN} -DGROFF=${SOMNOLUX_GROFF}
            -DSOURCE=${CMAKE_CURRENT_LIST_DIR}/somnolux.1
            -DINSTALLED=${_somnolux_generated_docs}/somnolux.1.gz
            -P ${CMAKE_CURRENT_LIST_DIR}/check_manual_page.cmake)
endif()

find_program(SOMNOLUX_DPKG dpkg)
find_program(SOMNOLUX_DPKG_DEB dpkg-deb)
find_program(SOMNOLUX_DPKG_QUERY dpkg-query)
find_program(SOMNOLUX_LINTIAN lintian)
add_feature_info(lintian SOMNOLUX_LINTIAN "package check (Debian: lintian)")
add_feature_info(dpkg SOMNOLUX_DPKG_DEB "package tests (Debian: dpkg)")
if(NOT (SOMNOLUX_DPKG AND SOMNOLUX_DPKG_DEB AND SOMNOLUX_DPKG_QUERY) OR WIN32)
    return()
endif()
if(NOT TARGET somnolux)
    # A package without the program is not one anybody installs.
    return()
endif()

set(_somnolux_deb_dir ${CMAKE_BINARY_DIR}/deb-check)
add_test(NAME packaging.deb_builds
    COMMAND ${CMAKE_COMMAND}
        -DCPACK_COMMAND=${CMAKE_CPACK_COMMAND}
        -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
        -DOUTPUT_DIR=${_somnolux_deb_dir}
        -P ${CMAKE_CURRENT_LIST_DIR}/build_deb.cmake)
set_tests_properties(packaging.deb_builds PROPERTIES FIXTURES_SETUP somnolux_deb)

add_test(NAME packaging.deb_holds_the_program_its_files_and_dependencies
    COMMAND ${CMAKE_COMMAND}
        -DDPKG_DEB=${SOMNOLUX_DPKG_DEB}
        -DOUTPUT_DIR=${_somnolux_deb_dir}
        -P ${CMAKE_CURRENT_LIST_DIR}/check_deb_contents.cmake)

if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(_somnolux_release_build ON)
else()
    set(_somnolux_release_build OFF)
endif()
add_test(NAME packaging.lintian_accepts_the_deb
    COMMAND ${CMAKE_COMMAND}
        -DLINTIAN=${SOMNOLUX_LINTIAN}
        -DOUTPUT_DIR=${_somnolux_deb_dir}
        -DRELEASE_BUILD=${_somnolux_release_build}
        -P ${CMAKE_CURRENT_LIST_DIR}/check_lintian.cmake)
set_tests_properties(packaging.lintian_accepts_the_deb PROPERTIES
    SKIP_REGULAR_EXPRESSION "lintian is not installed" TIMEOUT 600)

add_test(NAME packaging.deb_installs_and_purges_without_a_trace
    COMMAND ${CMAKE_COMMAND}
        -DDPKG=${SOMNOLUX_DPKG}
        -DDPKG_QUERY=${SOMNOLUX_DPKG_QUERY}
        -DOUTPUT_DIR=${_somnolux_deb_dir}
        -P ${CMAKE_CURRENT_LIST_DIR}/check_deb_install_removal.cmake)

set_tests_properties(
    packaging.deb_holds_the_program_its_files_and_dependencies
    packaging.lintian_accepts_the_deb
    packaging.deb_installs_and_purges_without_a_trace
    PROPERTIES FIXTURES_REQUIRED somnolux_deb RESOURCE_LOCK somnolux_deb)
