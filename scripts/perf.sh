#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Somnolux's timing in a release build on virtual X servers and
# writes the figures to docs/performance/:
#   - start-up to the first paint (15 starts),
#   - idle wake-ups before any start,
#   - ticks and repaints of a lucid-dream exercise at 20 and 50 ms, each
#     speed --runs times for --seconds, every run right after a run of a
#     bare kernel timer (how late this machine wakes a thread: the floor)
#     of the same length, so that each figure has its floor beside it,
#   - beside each, a bare X client (libxcb alone) repainting a square and a
#     line of text on the same deadlines: the X-side floor, its CPU and the
#     X server's,
#   - once per speed with the pointer off the window,
#   - once per speed with the X server stopped (SIGSTOP) for 1 s mid-run,
#     and for 1 s and 5 s at 0.5, 1, 2.4 and 6 s after the first tick,
#   - once per speed beside a window manager that advertises the frame
#     request and never answers it, the X server stalled for 2 s at 1 s,
#   - the ticks split over several batches of screen changes, counted on
#     the program's socket, with and without Qt's shared-memory backing
#     store, started a second after the window shows and the moment it does,
#   - the same with every core kept busy by stress-ng (load), once with the
#     realtime priority the program asks for and once where none can be had,
#     each beside a kernel timer at the same priority, run just before it, and
#     beside a kernel timer in a thread of the harness on the very deadlines of
#     the program's ticks (a virtual machine's host can take the CPUs away for
#     a few milliseconds at a fixed phase: only a floor on the same deadlines
#     at the same time meets the same moments),
#   - the same under a desktop's mixed load (stress-ng --cpu 2 --io 1 --vm 1
#     --vm-bytes 256M): with realtime, without, and with realtime and the X
#     server at a higher priority than the load (nice -10), as a desktop runs
#     its compositor, each beside a kernel timer,
#   - the instructions of a steady tick under callgrind (--callgrind),
#   - with --full, the whole ten-minute exercise at both speeds (memory
#     growth, the lateness trend, the ten-minute limit), once each.
# Usage: scripts/perf.sh [--runs N] [--seconds S] [--full] [--no-load] [--callgrind]
#        scripts/perf.sh --report-only   (the figures again from the last runs)
#        scripts/perf.sh --windows [--seconds S]
# --windows measures the Windows program instead, under Wine on a virtual X
# server: its tick log (tests/win32_e2e/tick_log.h) at 50 and 20 ms for S seconds
# each (10 unless given), printed. Wine shows the program's behaviour there,
# not Windows timing: on Windows, run the same driver by hand (see
# docs/performance.md).
# The quick form (--runs 3 --seconds 30) takes about twenty minutes; --full
# adds twenty-two.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

runs=3
seconds=30
full=0
load=1
report_only=0
callgrind=0
windows=0
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2 && shift ;;
    --seconds) seconds=$2 && shift ;;
    --full) full=1 ;;
    --no-load) load=0 ;;
    --report-only) report_only=1 ;;
    --callgrind) callgrind=1 ;;
    --windows) windows=1 ;;
    *) fail "unknown option $1 (see the head of $0)" ;;
    esac
    shift
done

if [ "$windows" = 1 ]; then
    install_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    [ "$seconds" != 30 ] || seconds=10
    say "Building the Windows program and its test driver (windows)"
    cmake --preset windows >/dev/null || fail "the windows configuration failed"
    cmake --build --preset windows --target somnolux_e2e_driver || fail "the windows build failed"
    say "Tick log under Wine, $seconds s at 50 ms and at 20 ms"
    python3 tests/win32_e2e/tick_log_run.py --driver build/windows/tests/win32_e2e/somnolux_e2e_driver.exe \
        --work build/windows/perf-runs --interval 50 --interval 20 --seconds "$seconds" ||
        fail "the tick log failed"
    exit 0
fi

# The build is the `perf` workflow preset (release, with the benchmarks).
build=build/perf
harness=$PWD/$build/bench/tick_harness
bare=$PWD/$build/bench/bare_x_client
out=$PWD/$build/perf-runs
docs=docs/performance
results=$out/results.txt

# Runs a command where no higher priority can be had: without the capability
# to raise itself, with RLIMIT_RTPRIO at 0 and no system bus to ask.
no_grant() {
    local drop=()
    [ "$(id -u)" -ne 0 ] || drop=(setpriv --inh-caps=-sys_nice --bounding-set=-sys_nice)
    "${drop[@]}" prlimit --rtprio=0 -- env DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent "$@"
}

# run <group> <log name> <harness arguments...>: one run on its own X server;
# its RESULT lines go to the results file under the group's name. With
# RUN_AS=no_grant the run gets no higher priority.
run() {
    local group=$1 name=$2
    shift 2
    ${RUN_AS:-} xvfb-run -a -s "-screen 0 1280x1024x24" ${PROGRAM:-"$harness"} "$@" \
        >"$out/$name.txt" 2>&1 || fail "$name failed: see $out/$name.txt"
    grep -v '^RESULT' "$out/$name.txt" | grep -v 'XDG_RUNTIME_DIR' || true
    sed -n "s/^RESULT /$group /p" "$out/$name.txt" >>"$results"
}

# bare_run <group> <log name> <interval> [--realtime]: the bare X client.
bare_run() {
    local group=$1 name=$2 interval=$3
    shift 3
    PROGRAM=$bare run "$group" "$name" --interval "$interval" --seconds "$seconds" "$@"
}

# One load, each program run beside the bare kernel timer in it.
# under_load <tag> <interval> <run> <stress-ng arguments...>
under_load() {
    local tag=$1 interval=$2 i=$3
    shift 3
    stress-ng "$@" --timeout "$((6 * ${seconds%.*} + 30))s" --quiet &
    stress=$!
    sleep 1
    run "rtfloor$tag$interval" "rtfloor$tag$interval-$i" kernel-timer \
        --interval "$interval" --seconds "$seconds" --realtime
    run "rt$tag$interval" "rt$tag$interval-$i" ticks --interval "$interval" \
        --seconds "$seconds" --same-deadline-floor --csv "$out/rt$tag$interval-$i.csv"
    RUN_AS=no_grant run "floor$tag$interval" "floor$tag$interval-$i" kernel-timer \
        --interval "$interval" --seconds "$seconds"
    RUN_AS=no_grant run "$tag$interval" "$tag$interval-$i" ticks --interval "$interval" \
        --seconds "$seconds" --same-deadline-floor --csv "$out/$tag$interval-$i.csv"
    if [ "$tag" = desk ]; then
        run "rtxfloor$tag$interval" "rtxfloor$tag$interval-$i" kernel-timer \
            --interval "$interval" --seconds "$seconds" --realtime
        run "rtx$tag$interval" "rtx$tag$interval-$i" ticks --interval "$interval" \
            --seconds "$seconds" --x-server-nice -10 --same-deadline-floor \
            --csv "$out/rtx$tag$interval-$i.csv"
    fi
    kill "$stress" 2>/dev/null || true
    wait "$stress" 2>/dev/null || true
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
        for i in $(seq "$runs"); do
            say "Ticks at $interval ms, run $i of $runs ($seconds s), after the bare kernel timer"
            run "floor$interval" "floor$interval-$i" kernel-timer --interval "$interval" \
                --seconds "$seconds" --realtime
            run "ticks$interval" "ticks$interval-$i" ticks --interval "$interval" --seconds "$seconds" \
                --csv "$out/ticks$interval-$i.csv"
            bare_run "bare$interval" "bare$interval-$i" "$interval" --realtime
        done
        # Xvfb puts the pointer over the middle of the window, where showing a
        # picture makes Qt ask the X server where the pointer is; once more
        # with the pointer off the window, to see what that wait costs.
        say "Ticks at $interval ms with the pointer off the window ($seconds s)"
        run "away$interval" "away$interval" ticks --interval "$interval" --seconds "$seconds" \
            --pointer-away
        # A display that cannot keep up: the ticks must keep their slots and
        # the repaints resume; the repaints not shown are counted.
        say "Ticks at $interval ms with the X server stopped for 1 s mid-run ($seconds s)"
        run "stopfloor$interval" "stopfloor$interval" kernel-timer --interval "$interval" \
            --seconds "$seconds" --realtime
        run "stop$interval" "stop$interval" ticks --interval "$interval" --seconds "$seconds" \
            --stop-server 1 --csv "$out/stop$interval.csv"
        # The same stop early in the run too, while the first cycles' phrases
        # are new, and for 5 s: no slot may be lost at any moment.
        for at in 0.5 1 2.4 6; do
            for stop in 1 5; do
                say "Ticks at $interval ms with the X server stopped for $stop s at $at s"
                run "stop${interval}at${at}for$stop" "stop${interval}at${at}for$stop" ticks \
                    --interval "$interval" --seconds "$(awk -v a="$at" -v s="$stop" \
                    'BEGIN { print a + s + 3 }')" --stop-server "$stop" --stop-at "$at"
            done
        done
        # A window manager that advertises the frame request and never
        # answers it, with the server stalled for 2 s early in the run.
        say "Ticks at $interval ms beside a mute window manager, the X server stalled for 2 s"
        PROGRAM="$PWD/bench/window/with_mute_window_manager.sh $harness" \
            run "mutewm$interval" "mutewm$interval" ticks --interval "$interval" --seconds 8 \
            --stop-server 2 --stop-at 1
        # Split ticks, counted on the program's socket, with and without
        # Qt's shared-memory backing store, the exercise started a second
        # after the window shows and the moment it does.
        for i in $(seq "$runs"); do
            for memory in shm noshm; do
                flag=()
                [ "$memory" = shm ] || flag=(--no-shared-memory)
                say "Split ticks at $interval ms ($memory), run $i of $runs"
                run "split$interval$memory" "split$interval$memory-$i" ticks \
                    --interval "$interval" --seconds 5 "${flag[@]}"
                run "splitnow$interval$memory" "splitnow$interval$memory-$i" ticks \
                    --interval "$interval" --seconds 5 --settle-ms 0 "${flag[@]}"
            done
        done
    done

    if [ "$load" = 1 ]; then
        command -v stress-ng >/dev/null || fail "stress-ng is missing (it is in PERF_PACKAGES)"
        cores=$(nproc)
        for interval in 20 50; do
            for i in $(seq "$runs"); do
                say "Ticks at $interval ms with $cores busy cores, run $i of $runs ($seconds s each)"
                under_load load "$interval" "$i" --cpu "$cores"
                say "Ticks at $interval ms on a busy desktop, run $i of $runs ($seconds s each)"
                under_load desk "$interval" "$i" --cpu 2 --io 1 --vm 1 --vm-bytes 256M
            done
        done
    fi

    if [ "$callgrind" = 1 ]; then
        command -v valgrind >/dev/null || fail "valgrind is missing (it is in PERF_PACKAGES)"
        for interval in 20 50; do
            say "Instructions of a steady tick at $interval ms (callgrind, 10 s)"
            # Slowed down some fifty times, the program coalesces deadlines;
            # the count is per tick handled, each with its repaint.
            rm -f "$out/callgrind$interval".*
            PROGRAM="valgrind --tool=callgrind --callgrind-out-file=$out/callgrind$interval.%p \
                $harness" run "callgrind$interval" "callgrind$interval" ticks \
                --interval "$interval" --seconds 10
            dump=$(ls "$out/callgrind$interval".*.1 2>/dev/null | head -n 1)
            [ -n "$dump" ] || fail "callgrind wrote no dump of the steady ticks"
            ir=$(sed -n 's/^\(summary\|totals\): *//p' "$dump" | awk 'NR == 1 { print $1 }')
            n=$(sed -n 's/.* callgrind_ticks=\([0-9]*\).*/\1/p' "$out/callgrind$interval.txt")
            [ -n "$ir" ] && [ "${n:-0}" -gt 0 ] || fail "no instruction count: see $out/callgrind$interval.txt"
            echo "callgrind$interval callgrind_ir=$ir callgrind_ticks=$n" \
                "ir_per_tick=$((ir / n))" >>"$results"
        done
    fi

    if [ "$full" = 1 ]; then
        for interval in 20 50; do
            say "The whole ten-minute exercise at $interval ms, after a minute of the kernel timer"
            run "fullfloor$interval" "fullfloor$interval" kernel-timer --interval "$interval" \
                --seconds 60 --realtime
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
    # group, the kernel timer's group beside it, and what the group is
    for row in "ticks20 floor20 quiet" "ticks50 floor50 quiet" \
        "away20 floor20 quiet, the pointer off the window" \
        "away50 floor50 quiet, the pointer off the window" \
        "stop20 stopfloor20 the X server stopped for 1 s mid-run" \
        "stop50 stopfloor50 the X server stopped for 1 s mid-run" \
        "rtload20 rtfloorload20 busy cores, realtime granted" \
        "rtload50 rtfloorload50 busy cores, realtime granted" \
        "load20 floorload20 busy cores, no higher priority" \
        "load50 floorload50 busy cores, no higher priority" \
        "rtdesk20 rtfloordesk20 busy desktop, realtime granted" \
        "rtdesk50 rtfloordesk50 busy desktop, realtime granted" \
        "desk20 floordesk20 busy desktop, no higher priority" \
        "desk50 floordesk50 busy desktop, no higher priority" \
        "rtxdesk20 rtxfloordesk20 busy desktop, realtime, X server at nice -10" \
        "rtxdesk50 rtxfloordesk50 busy desktop, realtime, X server at nice -10" \
        "full20 fullfloor20 the whole exercise" "full50 fullfloor50 the whole exercise"; do
        read -r group floor what <<<"$row"
        grep -q "^$group " "$results" || continue
        echo
        echo "$group, $what ($(grep -c "^$group interval" "$results") runs; floor: $floor," \
            "the bare kernel timer run just before each)"
        printf '  %-24s %-30s %-30s %s\n' "" "program" "floor" "program / floor"
        for pair in start_late_median:kernel_late_median start_late_p99:kernel_late_p99 \
            start_late_p999:kernel_late_p999 start_late_max:kernel_late_max err_p99:kernel_err_p99 \
            coalesced:kernel_coalesced realtime:kernel_realtime; do
            key=${pair%%:*} floor_key=${pair##*:}
            value=$(figure "$group" "$key")
            base=$(figure "$floor" "$floor_key")
            ratio=$(awk -v a="${value%% *}" -v b="${base%% *}" 'BEGIN {
                if (a == "-" || b == "-") print "-"; else if (b == 0) print "(floor 0)"
                else printf "%.2fx (%+.4f)\n", a / b, a - b }')
            printf '  %-24s %-30s %-30s %s\n' "$key" "$value" "$base" "$ratio"
        done
        if grep -q "^$group .*floor_late_p99=" "$results"; then
            echo "  beside the floor on the same deadlines (a thread of the harness):"
            for pair in start_late_median:floor_late_median start_late_p99:floor_late_p99 \
                start_late_max:floor_late_max lost:floor_missed; do
                key=${pair%%:*} floor_key=${pair##*:}
                printf '  %-24s %-30s %-30s\n' "$key" "$(figure "$group" "$key")" \
                    "$(figure "$group" "$floor_key")"
            done
            for key in excess_median excess_p99 excess_max; do
                printf '  %-24s %s\n' "$key" "$(figure "$group" "$key")"
            done
        fi
        for key in ticks period_mean period_median period_p99 period_max drift_max \
            start_late_slope_us_min handler_median_us handler_p99_us handler_max_us lat_median \
            lat_p99 late not_shown lost cpu_pct x_cpu_pct stopped_s continued_s ticks_after_stop \
            painted_after_stop rss_peak_mb rss_growth_mb heap_growth_mb limit_ms loop_ms exit_ms \
            load_start split_ticks judged_ticks unbatched_ticks max_batches put_images \
            put_images_before gui_waits; do
            value=$(figure "$group" "$key")
            [ "$value" = "-" ] || printf '  %-24s %s\n' "$key" "$value"
        done
    done
    echo
    echo "Counted on the program's socket, from the first tick: split ticks (a tick's screen"
    echo "changes in two batches or more), PutImage requests, GUI-thread waits for the server;"
    echo "slots lost with the server stopped"
    for group in $(awk '{ print $1 }' "$results" | grep -E '^(split|splitnow|stop|mutewm)[0-9]' |
        sort -u); do
        printf '  %-22s split %-16s put_images %-16s gui_waits %-12s lost %s\n' "$group" \
            "$(figure "$group" split_ticks)" "$(figure "$group" put_images)" \
            "$(figure "$group" gui_waits)" "$(figure "$group" lost)"
    done
    for interval in 20 50; do
        grep -q "^bare$interval " "$results" || continue
        echo
        echo "bare$interval, the bare X client beside each quiet run ($(grep -c "^bare$interval " \
            "$results") runs): the X-side floor"
        for key in bare_late_median bare_late_p99 bare_late_max bare_cpu_pct bare_x_cpu_pct; do
            printf '  %-24s %s\n' "$key" "$(figure "bare$interval" "$key")"
        done
        printf '  %-24s %s\n' "program cpu + x_cpu" "$(figure "ticks$interval" cpu_pct) +" \
            "$(figure "ticks$interval" x_cpu_pct)"
    done
    for interval in 20 50; do
        grep -q "^callgrind$interval " "$results" || continue
        echo
        echo "callgrind$interval: instructions of the program per tick handled, steady part"
        printf '  %-24s %s\n' ir_per_tick "$(figure "callgrind$interval" ir_per_tick)" \
            callgrind_ticks "$(figure "callgrind$interval" callgrind_ticks)"
    done
    for interval in 20 50; do
        [ -f "$out/ticks$interval-1.csv" ] || continue
        echo
        echo "frames: ticks shown for another frame count than a perfect clock's (scripts/frames.sh)"
        bash scripts/frames.sh "$interval" "$out/ticks$interval-1.csv" | sed 's/^/  /'
    done
} | tee "$docs/figures.txt"

if [ -f "$out/ticks20-1.csv" ]; then
    gnuplot -e "csv='$out/ticks20-1.csv'; out='$docs/tick-periods-20ms.png'; interval=20" \
        scripts/plot_ticks.gp || fail "gnuplot could not draw the plot"
    say "Plot: $docs/tick-periods-20ms.png"
fi
say "Figures: $docs/figures.txt; every run's output and CSV: $out"
