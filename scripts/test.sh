#!/usr/bin/env bash
# Builds Somnolux and runs the whole test suite: the developer build with
# warnings as errors, the same tests under the address, leak and
# undefined-behaviour sanitizers, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)

for preset in dev asan; do
    say "Configuring ($preset)"
    cmake --preset "$preset" >/dev/null || fail "cmake could not configure the $preset build"
    say "Building ($preset)"
    cmake --build --preset "$preset" -j "$jobs" || fail "the $preset build failed"
    say "Testing ($preset)"
    ctest --preset "$preset" -j "$jobs" --label-exclude soak ||
        fail "tests failed in the $preset build"
done

say "Fuzzing the engine briefly"
bash scripts/fuzz.sh "${SOMNOLUX_FUZZ_SECONDS:-60}" || fail "the fuzz run found a problem"

say "All tests passed"
