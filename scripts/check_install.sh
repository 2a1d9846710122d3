#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program as scripts/run.sh does (release preset, the program
# target alone) in a scratch directory, installs it into a scratch prefix and
# compares the files installed with packaging/installed-files.txt; then
# packs that same release build into a .deb and has lintian check it, with
# the hardening tags that only an optimised build can satisfy.
# The release build must need nothing of the tests: the test and benchmark
# libraries are kept out of reach while it configures, and Qt Test and the
# X server tools must not even be looked for.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build
prefix=$scratch/prefix

say "Building the program alone (release) in a scratch directory"
build_program "$build" \
    --no-warn-unused-cli \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON
looked_up=$(grep -E '^(Qt6Test_DIR|SOMNOLUX_XVFB_RUN|SOMNOLUX_Xvfb_PROGRAM|SOMNOLUX_xdotool_PROGRAM)[:=]' \
    "$build/CMakeCache.txt" || true)
[ -z "$looked_up" ] || fail "the release build looks for test tools: $looked_up"

say "Installing into a scratch prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
    fail "cmake --install failed: $(tail -n 5 "$scratch/install.log")"

expected=$(grep -vE '^(#|$)' packaging/installed-files.txt | sort)
installed=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$installed") | sed -n 's/^</missing:/p; s/^>/not listed:/p' >&2
    fail "the install differs from packaging/installed-files.txt"
fi
say "Installed $(wc -l <<<"$installed") files, as packaging/installed-files.txt lists"

say "Packing the release build and checking the .deb with lintian"
cmake -DCPACK_COMMAND="$(command -v cpack)" -DCPACK_CONFIG="$build/CPackConfig.cmake" \
    -DOUTPUT_DIR="$scratch/deb" -P packaging/build_deb.cmake >/dev/null ||
    fail "cpack could not build the .deb"
cmake -DLINTIAN="$(command -v lintian || true)" -DOUTPUT_DIR="$scratch/deb" -DRELEASE_BUILD=ON \
    -P packaging/check_lintian.cmake || fail "lintian does not accept the release .deb"
