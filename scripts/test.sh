#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Somnolux and runs the whole test suite: the engine and the
# front-end layer without Qt, the developer build with warnings as errors
# (with the formatting and clang-tidy checks), the same
# tests under the address, leak and undefined-behaviour sanitizers, a short
# fuzzing run, an install of the program built as scripts/run.sh builds
# it, and the Windows build, cross-built here and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}"
# The presets leave the number of jobs to these.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

for preset in engine-only dev asan; do
    say "Building and testing ($preset)"
    cmake --workflow --preset "$preset" || fail "the $preset build or its tests failed"
done

say "Fuzzing the engine briefly"
bash scripts/fuzz.sh "${SOMNOLUX_FUZZ_SECONDS:-30}" || fail "the fuzz run found a problem"

say "Installing the program as built by scripts/run.sh"
bash scripts/check_install.sh || fail "the release build does not install"

say "Building for Windows and testing under Wine (windows)"
cmake --workflow --preset windows || fail "the Windows build or its tests failed"

say "All tests passed"
