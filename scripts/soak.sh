#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The soak: a full ten-minute lucid-dream exercise at extra speed (20 ms
# ticks) on a virtual X server, built with the address, leak and
# undefined-behaviour sanitizers. It passes when the program ends itself with
# exit code 0 at 600 s after about 30 000 ticks, no sanitizer reports
# anything, and memory stays flat from minute 1 to minute 10.
# Takes about eleven minutes, plus the build.
#
# The build and the sanitizer options are the `soak` workflow preset. Under
# AddressSanitizer freed memory sits in quarantine (up to 256 MB) to catch
# late uses, so the resident set grows at first whatever the program does;
# the soak judges the heap in use.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
say "Building the timing harness under the sanitizers, then ten minutes at 20 ms ticks"
cmake --workflow --preset soak || fail "the soak failed"
say "Soak passed"
