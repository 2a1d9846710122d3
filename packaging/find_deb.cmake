# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sets `deb` to the one package that build_deb.cmake left in OUTPUT_DIR.
file(GLOB deb "${OUTPUT_DIR}/somnolux_*.deb")
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one somnolux_*.deb in ${OUTPUT_DIR}, found: ${deb}")
endif()
