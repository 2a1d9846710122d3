#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the exercise engine with libFuzzer for a while and prints the figures.
#
#   scripts/fuzz.sh [seconds]      (default 60)
#
# Builds the `fuzz` workflow preset (clang with address and undefined-behaviour
# sanitizers), copies the seed corpus from tests/fuzz/corpus into the build
# directory and fuzzes that copy, so new inputs never land in the source tree.
# An input that breaks an invariant is saved under build/fuzz/fuzz-artifacts/
# and the script fails; replay it with `engine_fuzz <file>`.
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi

cd "$(dirname "$0")/.."
. scripts/lib.sh
build=$PWD/build/fuzz

install_packages "${FUZZ_PACKAGES[@]}"
say "Building engine_fuzz (preset fuzz)"
cmake --workflow --preset fuzz || fail "the fuzz build failed (cmake --workflow --preset fuzz)"

corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
log="$build/fuzz.log"
rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"
cp tests/fuzz/corpus/* "$corpus"/

echo "== fuzzing for $seconds s on a copy of the corpus ($(ls "$corpus" | wc -l) seeds)"
status=0
"$build/tests/fuzz/engine_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?

echo "== libFuzzer's last report lines"
grep -E '^#[0-9]+' "$log" | tail -n 3 || true
grep -E '^(Done|stat::)' "$log" || true

final="$(grep -E '^#[0-9]+.*cov:' "$log" | tail -n 1 || true)"
cov="$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$final")"
ft="$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$final")"
execs="$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log")"
runs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log")"
echo "== summary: ${runs:-?} runs in $seconds s, ${execs:-?} exec/s, cov: ${cov:-?}, ft: ${ft:-?}," \
    "corpus $(ls "$corpus" | wc -l) inputs"

if [ "$status" -ne 0 ]; then
    echo "== engine_fuzz failed (exit $status); the log is $log" >&2
    grep -E 'invariant violated|ERROR:|SUMMARY:|artifact' "$log" >&2 || true
    exit "$status"
fi
