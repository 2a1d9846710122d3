#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Somnolux (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}"
say "Building (release, $(nproc) jobs)"
build_program build/release
say "Starting Somnolux"
exec build/release/window/somnolux
