#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Somnolux (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

packages=("${BUILD_PACKAGES[@]}")
# Without a desktop session the program starts only under a virtual X
# server (xvfb-run, which its message names when it finds no display).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "No display (DISPLAY and WAYLAND_DISPLAY are unset): adding a virtual X server"
    packages+=("${HEADLESS_PACKAGES[@]}")
fi
install_packages "${packages[@]}"
say "Building (release, $(nproc) jobs)"
build_program build/release
say "Starting Somnolux"
exec build/release/window/somnolux
