#!/usr/bin/env bash
# Builds Somnolux (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}"
say "Configuring (release)"
cmake --preset release >/dev/null || fail "cmake could not configure the release build"
say "Building"
cmake --build --preset release --target somnolux || fail "the build failed"
say "Starting Somnolux"
exec build/release/window/somnolux
