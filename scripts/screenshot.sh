#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Takes the README's picture of the idle window (docs/screenshot.png) from the
# real program on a private virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
say "Configuring (dev)"
cmake --preset dev >/dev/null || fail "cmake could not configure the dev build"
say "Building the program and the screenshot tool"
cmake --build --preset dev --target somnolux somnolux_screenshot || fail "the build failed"
say "Taking the picture"
build/dev/tests/e2e/somnolux_screenshot docs/screenshot.png || fail "no picture taken"
say "Wrote docs/screenshot.png"
