#!/usr/bin/env bash
# The soak: a full ten-minute lucid-dream exercise at extra speed (20 ms
# ticks) on a virtual X server, built with the address, leak and
# undefined-behaviour sanitizers. It passes when the program ends itself with
# exit code 0 at 600 s after about 30 000 ticks, no sanitizer reports
# anything, and memory stays flat from minute 1 to minute 10.
# Takes about eleven minutes, plus the build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build=${SOMNOLUX_SOAK_BUILD:-build/soak}

say "Configuring the sanitized build in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOMNOLUX_WERROR=ON \
    -DSOMNOLUX_SANITIZE=address,undefined -DSOMNOLUX_BENCH=ON >/dev/null ||
    fail "cmake could not configure $build"
say "Building the timing harness"
cmake --build "$build" --target tick_harness || fail "the build failed"

# The sanitizer options of the asan preset. AddressSanitizer keeps freed
# memory in quarantine (up to 256 MB) to catch late uses, so the resident set
# grows at first whatever the program does; the soak judges the heap in use.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

say "Soaking: ten minutes at 20 ms ticks"
ctest --test-dir "$build" -L soak --verbose || fail "the soak failed"
say "Soak passed"
