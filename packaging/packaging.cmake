# Desktop integration and the Debian package. Included at the end of the top
# CMakeLists, after every target exists.
include(GNUInstallDirs)

set(SOMNOLUX_ICON_SIZES 32 48 64 128 256)
set(_somnolux_generated ${CMAKE_BINARY_DIR}/generated-icons)

# The icons are drawn by the program's own code, so the installed ones are
# written at build time rather than kept as files in the repository.
set(_somnolux_icon_outputs ${_somnolux_generated}/somnolux.ico
    ${_somnolux_generated}/image1.bmp ${_somnolux_generated}/image2.bmp)
foreach(_size IN LISTS SOMNOLUX_ICON_SIZES)
    list(APPEND _somnolux_icon_outputs
        ${_somnolux_generated}/hicolor/${_size}x${_size}/apps/somnolux.png)
endforeach()
add_custom_command(
    OUTPUT ${_somnolux_icon_outputs}
    COMMAND somnolux_icon_tool ${_somnolux_generated}
    DEPENDS somnolux_icon_tool
    COMMENT "Writing the icons"
    VERBATIM
)
add_custom_target(somnolux_icons ALL DEPENDS ${_somnolux_icon_outputs})
# Building the program alone (as scripts/run.sh does) must leave a tree that
# installs: the install rules below read the icons.
add_dependencies(somnolux somnolux_icons)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/somnolux.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/io.github.somnolux.Somnolux.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(_size IN LISTS SOMNOLUX_ICON_SIZES)
    install(FILES ${_somnolux_generated}/hicolor/${_size}x${_size}/apps/somnolux.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()

# On Windows the icon becomes the application's resource MAINICON.
if(WIN32 AND TARGET somnolux)
    target_sources(somnolux PRIVATE ${CMAKE_CURRENT_LIST_DIR}/somnolux.rc)
    target_include_directories(somnolux PRIVATE ${_somnolux_generated})
endif()

set(CPACK_PACKAGE_NAME somnolux)
set(CPACK_PACKAGE_VENDOR "Somnolux developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exercises for training the subconscious")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Somnolux developers <somnolux@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGE_DESCRIPTION "While an exercise runs, the window flashes Russian phrases \
and alternates two red-and-blue pictures up to 25 times a second.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's fonts are looked up by name at run time, so no library links them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
include(CPack)

# Build the .deb in a test and look inside it, where dpkg-deb is at hand.
find_program(SOMNOLUX_DPKG_DEB dpkg-deb)
add_feature_info(dpkg-deb SOMNOLUX_DPKG_DEB "test of the .deb package (Debian: dpkg)")
if(BUILD_TESTING AND SOMNOLUX_DPKG_DEB AND NOT WIN32)
    if(TARGET somnolux)
        set(_somnolux_expect_binary ON)
    else()
        set(_somnolux_expect_binary OFF)
    endif()
    add_test(NAME assets.deb_package_installs_the_desktop_files
        COMMAND ${CMAKE_COMMAND}
            -DCPACK_COMMAND=${CMAKE_CPACK_COMMAND}
            -DDPKG_DEB=${SOMNOLUX_DPKG_DEB}
            -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
            -DOUTPUT_DIR=${CMAKE_BINARY_DIR}/deb-check
            -DEXPECT_BINARY=${_somnolux_expect_binary}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_deb.cmake
    )
endif()
