# Builds the .deb from an already built tree and checks what it would install
# and what it depends on. Variables: CPACK_COMMAND, DPKG_DEB, CPACK_CONFIG,
# OUTPUT_DIR, EXPECT_BINARY (ON when the program itself is built).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUTPUT_DIR}")
execute_process(
    COMMAND "${CPACK_COMMAND}" -G DEB --config "${CPACK_CONFIG}" -B "${OUTPUT_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs "${OUTPUT_DIR}/somnolux_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one somnolux_*.deb in ${OUTPUT_DIR}, found: ${debs}")
endif()

function(deb_field field out)
    execute_process(COMMAND "${DPKG_DEB}" -f "${debs}" ${field}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

deb_field(Package package)
deb_field(Maintainer maintainer)
deb_field(Depends depends)
if(NOT package STREQUAL "somnolux")
    message(FATAL_ERROR "Package is '${package}'")
endif()
if(NOT maintainer STREQUAL "Somnolux developers <somnolux@example.org>")
    message(FATAL_ERROR "Maintainer is '${maintainer}'")
endif()
set(expected_depends fonts-dejavu-core fonts-liberation)
if(EXPECT_BINARY)
    # Found by dpkg-shlibdeps from the program's own libraries.
    list(APPEND expected_depends libc6 libstdc++6 libqt6widgets6)
endif()
# The package names alone, without version constraints.
string(REPLACE ", " ";" depends_list "${depends}")
list(TRANSFORM depends_list REPLACE " .*" "")
foreach(dependency IN LISTS expected_depends)
    if(NOT dependency IN_LIST depends_list)
        message(FATAL_ERROR "Depends lacks ${dependency}: '${depends}'")
    endif()
endforeach()

# Unpack into a scratch root, as dpkg would, and look for every file.
set(root "${OUTPUT_DIR}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${debs}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
set(expected_files
    usr/share/applications/somnolux.desktop
    usr/share/metainfo/io.github.somnolux.Somnolux.metainfo.xml)
foreach(size 32 48 64 128 256)
    list(APPEND expected_files usr/share/icons/hicolor/${size}x${size}/apps/somnolux.png)
endforeach()
if(EXPECT_BINARY)
    list(APPEND expected_files usr/bin/somnolux)
endif()
foreach(path IN LISTS expected_files)
    if(NOT EXISTS "${root}/${path}")
        message(FATAL_ERROR "the package does not install /${path}")
    endif()
endforeach()
message(STATUS "${debs}: Depends: ${depends}")
