#!/usr/bin/env bash
# Measures Somnolux's timing in a release build on virtual X servers and
# writes the figures to docs/performance/:
#   - start-up to the first paint (15 starts),
#   - how late a bare kernel timer wakes on this machine (the floor),
#   - idle wake-ups before any start,
#   - ticks and repaints of a lucid-dream exercise at 20 and 50 ms, each
#     speed --runs times for --seconds,
#   - the same with every core kept busy by stress-ng (load),
#   - with --full, the whole ten-minute exercise at both speeds (memory
#     growth, the ten-minute limit), once each.
# Usage: scripts/perf.sh [--runs N] [--seconds S] [--full] [--no-load]
#        scripts/perf.sh --report-only   (the figures again from the last runs)
# The quick form (--runs 3 --seconds 30) takes about eight minutes; --full
# adds twenty.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

runs=3
seconds=30
full=0
load=1
report_only=0
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2 && shift ;;
    --seconds) seconds=$2 && shift ;;
    --full) full=1 ;;
    --no-load) load=0 ;;
    --report-only) report_only=1 ;;
    *) fail "unknown option $1 (see the head of $0)" ;;
    esac
    shift
done

# The build is the `perf` workflow preset (release, with the benchmarks).
build=build/perf
harness=$PWD/$build/bench/tick_harness
out=$PWD/$build/perf-runs
docs=docs/performance
results=$out/results.txt

# run <group> <log name> <harness arguments...>: one run on its own X server;
# its RESULT lines go to the results file under the group's name.
run() {
    local group=$1 name=$2
    shift 2
    xvfb-run -a -s "-screen 0 1280x1024x24" "$harness" "$@" >"$out/$name.txt" 2>&1 ||
        fail "$name failed: see $out/$name.txt"
    grep -v '^RESULT' "$out/$name.txt" | grep -v 'XDG_RUNTIME_DIR' || true
    sed -n "s/^RESULT /$group /p" "$out/$name.txt" >>"$results"
}

measure() {
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PERF_PACKAGES[@]}"
    say "Building the timing harness (release) in $build"
    cmake --workflow --preset perf || fail "the perf build failed"

    mkdir -p "$out" "$docs"
    : >"$results"

    say "Start-up"
    run startup startup startup --runs 15

    say "Idle"
    for i in $(seq "$runs"); do
        run idle "idle-$i" idle --seconds 5
    done

    for interval in 20 50; do
        say "A bare kernel timer every $interval ms (how late this machine wakes a thread)"
        run "kernel$interval" "kernel$interval" kernel-timer --interval "$interval" --seconds 20
        for i in $(seq "$runs"); do
            say "Ticks at $interval ms, run $i of $runs ($seconds s)"
            run "ticks$interval" "ticks$interval-$i" ticks --interval "$interval" --seconds "$seconds" \
                --csv "$out/ticks$interval-$i.csv"
        done
    done

    if [ "$load" = 1 ]; then
        command -v stress-ng >/dev/null || fail "stress-ng is missing (it is in PERF_PACKAGES)"
        cores=$(nproc)
        for interval in 20 50; do
            for i in $(seq "$runs"); do
                say "Ticks at $interval ms with $cores busy cores, run $i of $runs ($seconds s)"
                stress-ng --cpu "$cores" --timeout "$((${seconds%.*} + 15))s" --quiet &
                stress=$!
                sleep 1
                run "load$interval" "load$interval-$i" ticks --interval "$interval" --seconds "$seconds" \
                    --csv "$out/load$interval-$i.csv"
                kill "$stress" 2>/dev/null || true
                wait "$stress" 2>/dev/null || true
            done
        done
    fi

    if [ "$full" = 1 ]; then
        for interval in 20 50; do
            say "The whole ten-minute exercise at $interval ms"
            run "full$interval" "full$interval" ticks --interval "$interval" --full \
                --csv "$out/full$interval.csv"
        done
    fi
}

if [ "$report_only" = 1 ]; then
    [ -s "$results" ] || fail "no earlier runs in $out"
else
    measure
fi

# median [min .. max] of one key over the runs of a group
figure() {
    local group=$1 key=$2
    awk -v g="$group" -v k="$key" '$1 == g {
        for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == k) print kv[2] } }' \
        "$results" | sort -g | awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "-"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            if (NR == 1) printf "%.10g\n", m; else printf "%.10g [%.10g .. %.10g]\n", m, v[1], v[NR] }'
}

say "Figures: median [min .. max] over the runs"
{
    echo "Somnolux timing figures, $(date -u +%Y-%m-%d), $(nproc) cores, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
    echo "median [min .. max] over the runs of each group; times in ms unless named"
    echo
    echo "start-up, process spawn to first paint: $(figure startup startup_painted_median) (median of 15 starts)"
    echo "idle: timer events $(figure idle idle_timer_events), wake-ups $(figure idle idle_wakeups), CPU % $(figure idle idle_cpu_pct)"
    for interval in 20 50; do
        grep -q "^kernel$interval " "$results" &&
            echo "bare kernel timer, $interval ms: late by median $(figure "kernel$interval" kernel_late_median), p99 $(figure "kernel$interval" kernel_late_p99), max $(figure "kernel$interval" kernel_late_max)"
    done
    for group in ticks20 ticks50 load20 load50 full20 full50; do
        grep -q "^$group " "$results" || continue
        echo
        echo "$group ($(grep -c "^$group interval" "$results") runs)"
        for key in ticks period_mean period_median period_p99 period_max err_p99 drift_max \
            handler_median_us handler_p99_us lat_median lat_p99 late lost cpu_pct rss_peak_mb \
            rss_growth_mb heap_growth_mb limit_ms loop_ms exit_ms load_start; do
            value=$(figure "$group" "$key")
            [ "$value" = "-" ] || printf '  %-18s %s\n' "$key" "$value"
        done
    done
} | tee "$docs/figures.txt"

if [ -f "$out/ticks20-1.csv" ]; then
    gnuplot -e "csv='$out/ticks20-1.csv'; out='$docs/tick-periods-20ms.png'; interval=20" \
        scripts/plot_ticks.gp || fail "gnuplot could not draw the plot"
    say "Plot: $docs/tick-periods-20ms.png"
fi
say "Figures: $docs/figures.txt; every run's output and CSV: $out"
