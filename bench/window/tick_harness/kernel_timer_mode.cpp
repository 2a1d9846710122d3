// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel-timer mode: a bare kernel timer without Qt or a window, how
// late this machine wakes a sleeping thread.
#include "bench/window/periodic_timer.h"
#include "bench/window/process_stats.h"
#include "bench/window/tick_harness/harness_modes.h"
#include "bench/window/tick_harness/harness_report.h"
#include "bench/window/tick_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace somnolux::bench {

// Arms a periodic timerfd from now and sleeps through each deadline. For each wake-up it records
// how late it came and how far the time since the previous wake-up strayed from the interval, then
// prints their distributions and a RESULT line.
int runKernelTimer(const HarnessOptions& o)
{
    bool realtime = false;
    // A refused realtime priority only draws a warning; the run continues, and the RESULT line
    // records whether the priority was obtained.
    if (o.realtime) {
        realtime = takeProgramsRealtimePriority();
        if (!realtime)
            std::fprintf(stderr, "tick_harness: no realtime priority for the kernel timer\n");
    }
    // For example, 20 ms becomes 20'000'000 ns, computed in 64 bits.
    const std::int64_t intervalNs = std::int64_t{o.intervalMs} * 1'000'000;
    const std::int64_t startNs = nowNs();
    const int fd = startPeriodicTimer(startNs, intervalNs);
    if (fd < 0) {
        std::perror("tick_harness: timerfd");
        return 1;
    }
    // For example, 10 s at 20 ms gives 500 wake-ups.
    const auto wakes = static_cast<std::size_t>(std::llround(o.seconds * 1000.0 / o.intervalMs));
    std::vector<double> lateMs;
    std::vector<double> periodErrorMs;
    // Reserving up front keeps reallocation out of the timed callback.
    lateMs.reserve(wakes);
    periodErrorMs.reserve(wakes);
    // Starting from startNs makes the first period error measure from the moment the timer was
    // armed.
    std::int64_t previousWake = startNs;
    const std::uint64_t expirations =
        wakeAtEachDeadline(fd, startNs, intervalNs, wakes, [&](std::uint64_t, std::int64_t lateNs) {
            const std::int64_t wake = nowNs();
            lateMs.push_back(ms(lateNs));
            // For example, a wake-up 20.4 ms after the previous one at a 20 ms interval records
            // 0.4.
            periodErrorMs.push_back(std::abs(ms(wake - previousWake) - o.intervalMs));
            previousWake = wake;
        });
    close(fd);
    const Distribution d = distribution(lateMs);
    std::printf("\nBare kernel timer every %d ms, %zu wake-ups (%llu expirations)\n", o.intervalMs,
                d.count, static_cast<unsigned long long>(expirations));
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    const Distribution e = distribution(periodErrorMs);
    printRow("wake-up after due time (ms)", d);
    printRow("|period - interval| (ms)", e);
    std::printf("RESULT kernel_interval=%d kernel_late_median=%.4f kernel_late_p99=%.4f "
                "kernel_late_p999=%.4f kernel_late_max=%.4f kernel_err_p99=%.4f "
                "kernel_coalesced=%llu kernel_realtime=%d\n",
                o.intervalMs, d.median, d.p99, d.p999, d.max, e.p99,
                static_cast<unsigned long long>(expirations - d.count), realtime ? 1 : 0);
    return 0;
}

} // namespace somnolux::bench
