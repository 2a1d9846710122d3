// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/ticks_report.h"

#include "bench/window/tick_harness/harness_report.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace somnolux::bench {
namespace {

// The sample nearest to the given time since the start.
std::optional<RssSample> rssAt(const std::vector<RssSample>& samples, std::int64_t atNs)
{
    // Keeps the sample whose atNs is closest to atNs; the strict "<" keeps the earlier one in the
    // vector on a tie, so with samples at 50 s and 70 s and a target of 60 s the 50 s sample wins;
    // an empty vector gives nullopt.
    std::optional<RssSample> best;
    for (const RssSample& s : samples)
        if (!best || std::llabs(s.atNs - atNs) < std::llabs(best->atNs - atNs))
            best = s;
    return best;
}

} // namespace

// Resident memory from minute 1 (or the first sample, in a shorter run) to
// the end of the recording.
Growth rssGrowth(const RunResult& run)
{
    Growth g;
    // With fewer than two samples an all-zero Growth is returned, so the dereference below never
    // meets an empty optional.
    if (run.rss.size() < 2)
        return g;
    // The target is 60 s in nanoseconds; if every sample lies before it, the one with the largest
    // atNs is taken, which can be the same as back(), giving zero growth.
    const RssSample from = *rssAt(run.rss, std::int64_t{60} * 1'000'000'000);
    const RssSample to = run.rss.back();
    g.fromMb = mb(from.rssKb);
    g.toMb = mb(to.rssKb);
    // Heap bytes are divided by 2^20, so 3145728 bytes print as 3.00 MB.
    g.fromHeapMb = static_cast<double>(from.heapBytes) / 1048576.0;
    g.toHeapMb = static_cast<double>(to.heapBytes) / 1048576.0;
    // ms() of the sample time, divided by 1000, fills the fields named in seconds.
    g.fromS = ms(from.atNs) / 1e3;
    g.toS = ms(to.atNs) / 1e3;
    return g;
}

// Every tick; with a floor on the same deadlines, its wake-ups go beside, to
// "FILE.floor.csv", by deadline (slot), as the ticks' own "slot" column counts
// them.
void writeCsv(const std::string& path, const RunResult& run, const SameDeadlineFloor& floor)
{
    // The stream's state is checked only once, after every row is written.
    std::ofstream out(path);
    out << "tick,start_us,end_us,paint_end_us,period_us,grid_offset_us,latency_us,late,painted,"
           "paint_events,slot,start_late_us\n";
    // The interval in milliseconds becomes nanoseconds, e.g. 16 ms gives 16'000'000.
    const std::int64_t intervalNs = run.interval.count() * 1'000'000;
    // Starting from 0, the first row's period_us is its start time itself.
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < run.ticks.size(); ++i) {
        const TickRecord& t = run.ticks[i];
        const bool last = i + 1 == run.ticks.size();
        // A tick is late when its repaint never ended (paintEndNs < 0) or ended after the next
        // tick began; the last tick has no next one, so it is never late.
        const bool late = !last && (t.paintEndNs < 0 || t.paintEndNs > run.ticks[i + 1].startNs);
        const std::int64_t slot = slotOf(t.startNs, run.slotOriginNs, intervalNs);
        char line[256];
        // grid_offset_us measures the start against (i+1)·interval from time zero; start_late_us
        // measures it against its slot from slotOriginNs. With a 16 ms interval, origin 0 and the
        // second tick starting at 33.5 ms, the slot is 2 and both columns read 1500.000; a repaint
        // that never ended writes -1 for paint_end_us and latency_us.
        std::snprintf(
            line, sizeof line, "%zu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%u,%u,%lld,%.3f\n", i + 1,
            static_cast<double>(t.startNs) / 1e3, static_cast<double>(t.endNs) / 1e3,
            t.paintEndNs < 0 ? -1.0 : static_cast<double>(t.paintEndNs) / 1e3,
            static_cast<double>(t.startNs - previous) / 1e3,
            static_cast<double>(t.startNs - static_cast<std::int64_t>(i + 1) * intervalNs) / 1e3,
            t.paintEndNs < 0 ? -1.0 : static_cast<double>(t.paintEndNs - t.endNs) / 1e3,
            late ? 1 : 0, t.paintedMask, t.paintEvents, static_cast<long long>(slot),
            static_cast<double>(t.startNs - run.slotOriginNs - slot * intervalNs) / 1e3);
        // snprintf cuts a row longer than the 256-byte buffer.
        out << line;
        previous = t.startNs;
    }
    // A failed write is only reported on stderr; the floor file is still attempted.
    if (!out)
        std::fprintf(stderr, "tick_harness: could not write %s\n", path.c_str());
    // A floor that never started leaves no floor file.
    if (!floor.started())
        return;
    // The suffix goes after the whole path, so "run.csv" gets "run.csv.floor.csv".
    std::ofstream floorOut(path + ".floor.csv");
    floorOut << "slot,late_us\n";
    const std::vector<double>& late = floor.latenessMs();
    // Entry k belongs to slot firstSlot + k; a negative entry (no wake-up on that deadline) is
    // written as -1, any other is turned from ms into us.
    for (std::size_t k = 0; k < late.size(); ++k)
        floorOut << floor.firstSlot() + static_cast<std::int64_t>(k) << ','
                 << (late[k] < 0 ? -1.0 : late[k] * 1e3) << '\n';
}

// Prints the human-readable table and then one RESULT line of key=value pairs; the optional groups
// in the RESULT line follow the same conditions as the table rows.
void printSummary(const RunResult& run, const TickSummary& s, std::int64_t loopEndNs,
                  const ServerFigures& x, const FloorFigures& floor)
{
    const double wallS = ms(run.wallNs) / 1e3;
    std::printf("\nLucid-dream exercise at %lld ms: %zu ticks in %.2f s\n",
                static_cast<long long>(s.interval.count()), s.ticks, wallS);
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    printRow("tick period (ms)", s.periodMs);
    printRow("|period - interval| (ms)", s.periodErrorMs);
    printRow("handler start after deadline (ms)", s.latenessMs);
    printRow("tick handler (us)", s.handlerUs);
    printRow("handler end -> repaint end (ms)", s.paintLatencyMs);
    // The floor rows appear only when the run had a floor.
    if (floor.present) {
        printRow("floor, same deadlines (ms)", floor.comparison.floorMs);
        printRow("start late minus floor's (ms)", floor.comparison.excessMs);
    }
    std::printf("  %-32s %.3f ms\n", "drift, max |t_n - n x interval|", s.driftMaxMs);
    // Only ticks - 1 repaints can be judged, since the last tick has no next one; the zero check
    // keeps the unsigned subtraction from wrapping when there are no ticks.
    std::printf("  %-32s %zu of %zu\n", "repaint not done by next tick", s.lateRepaints,
                s.ticks == 0 ? 0 : s.ticks - 1);
    std::printf("  %-32s %lld\n", "ticks lost for good", static_cast<long long>(s.lostTicks));
    std::printf("  %-32s %lld\n", "deadlines coalesced", static_cast<long long>(s.coalesced));
    std::printf("  %-32s %+.2f us per minute\n", "lateness trend", s.latenessSlopeUsPerMin);
    std::printf("  %-32s %s\n", "GUI thread at the end", run.realtimeAtEnd ? "realtime" : "normal");
    // The floor thread's CPU is taken out of the process's; e.g. 3 s CPU, 1 s of it the floor's,
    // over 100 s of wall time gives 2.00 %; zero wall time gives 0.
    const double cpuPct = run.wallNs > 0 ? 100.0 * static_cast<double>(run.cpuNs - floor.cpuNs) /
                                               static_cast<double>(run.wallNs)
                                         : 0;
    std::printf("  %-32s %.2f %% of one core (%.2f s CPU)\n", "process CPU", cpuPct,
                ms(run.cpuNs - floor.cpuNs) / 1e3);
    if (floor.present)
        std::printf("  %-32s %lld of its deadlines; %zu ticks compared with it\n",
                    "floor missed (no wake-up)",
                    static_cast<long long>(floor.comparison.floorMissed), floor.comparison.paired);
    std::printf("  %-32s %.2f at the start, %.2f at the end\n", "machine load (1-min average)",
                run.loadAtStart, run.loadAtEnd);
    // Computed once; the same Growth feeds the RESULT line below.
    const Growth g = rssGrowth(run);
    std::printf("  %-32s peak %.1f MB; %.1f MB at %.0f s, %.1f MB at %.0f s (%+.2f MB)\n",
                "resident memory", mb(run.peakRssKb), g.fromMb, g.fromS, g.toMb, g.toS,
                g.toMb - g.fromMb);
    std::printf("  %-32s %.2f MB at %.0f s, %.2f MB at %.0f s (%+.3f MB)\n", "heap in use",
                g.fromHeapMb, g.fromS, g.toHeapMb, g.toS, g.toHeapMb - g.fromHeapMb);
    std::printf("  %-32s", "samples (s: RSS MB/heap MB)");
    // Each sample prints as seconds:RSS MB/heap MB.
    for (const RssSample& r : run.rss)
        std::printf(" %.0f:%.2f/%.2f", ms(r.atNs) / 1e3, mb(r.rssKb),
                    static_cast<double>(r.heapBytes) / 1048576.0);
    std::printf("\n");

    // Only ticks whose repaint ended count, so never-finished repaints do not pull the median
    // towards zero.
    std::vector<double> paintsPerTick;
    for (const TickRecord& t : run.ticks)
        if (t.paintEndNs >= 0)
            paintsPerTick.push_back(t.paintEvents);
    const Distribution p = distribution(paintsPerTick);
    std::printf("  %-32s median %.0f, max %.0f\n", "paint events per repaint", p.median, p.max);
    // With no ticks the factor is 0, so every per-tick figure prints as 0 instead of dividing by
    // zero.
    const double perTick = s.ticks == 0 ? 0 : 1.0 / static_cast<double>(s.ticks);
    std::printf("  %-32s", "paints per tick, by widget");
    for (const auto& [name, count] : run.paintsByName)
        std::printf(" %s %.2f", name.c_str(), static_cast<double>(count) * perTick);
    std::printf("\n  %-32s", "paint time, mean (us), by widget");
    // A widget with no timed paints shows a mean of 0.
    for (const auto& [name, time] : run.paintTimeByName)
        std::printf(" %s %.1f", name.c_str(),
                    time.count == 0 ? 0.0
                                    : static_cast<double>(time.totalNs) / 1e3 /
                                          static_cast<double>(time.count));
    std::printf("\n  %-32s %.1f us (painting and flushing)", "update request, mean",
                run.updates.count == 0 ? 0.0
                                       : static_cast<double>(run.updates.totalNs) / 1e3 /
                                             static_cast<double>(run.updates.count));
    std::printf("\n  %-32s", "events per tick, by type");
    for (const auto& [name, count] : run.events)
        std::printf(" %s %.2f", name.c_str(), static_cast<double>(count) * perTick);
    std::printf("\n");
    std::printf("  %-32s %s\n", "load averages at the end", x.loads.c_str());
    // The X server's CPU is printed only when its pid is known.
    if (x.pid > 0)
        std::printf("  %-32s %.2f %% of one core (pid %d)\n", "X server CPU", x.cpuPct,
                    static_cast<int>(x.pid));
    // A negative count means the figure was not measured; the line is then left out.
    if (run.repaintsNotShown >= 0)
        std::printf("  %-32s %lld of %lld ticks (not drawn by the server before the next tick)\n",
                    "repaints not shown", static_cast<long long>(run.repaintsNotShown),
                    static_cast<long long>(run.repaintsJudged));
    // A negative stoppedS means the server was not stopped during this run.
    if (x.stoppedS >= 0)
        std::printf("  %-32s from %.3f s to %.3f s after the first tick; %zu of the %zu ticks "
                    "after it repainted\n",
                    "X server stopped", x.stoppedS, x.continuedS, x.paintedAfterStop,
                    x.ticksAfterStop);
    if (x.callgrindTicks >= 0)
        std::printf("  %-32s %lld ticks in the dump \"%s\"\n", "callgrind",
                    static_cast<long long>(x.callgrindTicks), x.callgrindDump);
    // The offset is against 600000 ms, ten minutes; a limit reached at 600012.3 ms prints +12.3.
    if (run.limitNs >= 0) {
        std::printf("  %-32s Timer3 fired %.1f ms after the start (%+.1f ms)\n", "ten-minute limit",
                    ms(run.limitNs), ms(run.limitNs) - 600000.0);
        std::printf("  %-32s %.1f ms after the start\n", "event loop returned", ms(loopEndNs));
    }

    // The RESULT line is assembled over several printf calls and ends only with the newline below,
    // so the keys keep a fixed order whichever optional groups are present.
    std::printf("RESULT interval=%lld ticks=%zu period_mean=%.4f period_median=%.4f "
                "period_p90=%.4f period_p99=%.4f period_max=%.4f err_p99=%.4f err_max=%.4f "
                "drift_max=%.4f handler_median_us=%.3f handler_p99_us=%.3f lat_median=%.4f "
                "lat_p99=%.4f lat_max=%.4f late=%zu lost=%lld cpu_pct=%.3f rss_peak_mb=%.2f "
                "rss_from_mb=%.2f rss_to_mb=%.2f rss_growth_mb=%.3f heap_growth_mb=%.3f "
                "load_start=%.2f load_end=%.2f",
                static_cast<long long>(s.interval.count()), s.ticks, s.periodMs.mean,
                s.periodMs.median, s.periodMs.p90, s.periodMs.p99, s.periodMs.max,
                s.periodErrorMs.p99, s.periodErrorMs.max, s.driftMaxMs, s.handlerUs.median,
                s.handlerUs.p99, s.paintLatencyMs.median, s.paintLatencyMs.p99,
                s.paintLatencyMs.max, s.lateRepaints, static_cast<long long>(s.lostTicks), cpuPct,
                mb(run.peakRssKb), g.fromMb, g.toMb, g.toMb - g.fromMb, g.toHeapMb - g.fromHeapMb,
                run.loadAtStart, run.loadAtEnd);
    std::printf(" start_late_median=%.4f start_late_p99=%.4f start_late_p999=%.4f "
                "start_late_max=%.4f start_late_slope_us_min=%.3f coalesced=%lld realtime=%d",
                s.latenessMs.median, s.latenessMs.p99, s.latenessMs.p999, s.latenessMs.max,
                s.latenessSlopeUsPerMin, static_cast<long long>(s.coalesced),
                run.realtimeAtEnd ? 1 : 0);
    if (run.limitNs >= 0)
        std::printf(" limit_ms=%.3f loop_ms=%.3f", ms(run.limitNs), ms(loopEndNs));
    // not_shown and x_cpu_pct are always emitted, carrying their negative values when not
    // measured.
    std::printf(" handler_max_us=%.3f not_shown=%lld x_cpu_pct=%.3f", s.handlerUs.max,
                static_cast<long long>(run.repaintsNotShown), x.cpuPct);
    if (x.stoppedS >= 0)
        std::printf(" stopped_s=%.3f continued_s=%.3f ticks_after_stop=%zu painted_after_stop=%zu",
                    x.stoppedS, x.continuedS, x.ticksAfterStop, x.paintedAfterStop);
    if (x.callgrindTicks >= 0)
        std::printf(" callgrind_ticks=%lld", static_cast<long long>(x.callgrindTicks));
    if (floor.present) {
        const FloorComparison& f = floor.comparison;
        std::printf(" floor_late_median=%.4f floor_late_p99=%.4f floor_late_max=%.4f "
                    "floor_missed=%lld excess_median=%.4f excess_p99=%.4f excess_max=%.4f "
                    "floor_paired=%zu",
                    f.floorMs.median, f.floorMs.p99, f.floorMs.max,
                    static_cast<long long>(f.floorMissed), f.excessMs.median, f.excessMs.p99,
                    f.excessMs.max, f.paired);
    }
    std::printf("\n");
    // Flushed so the finished RESULT line reaches a pipe or file even when stdout is fully
    // buffered.
    std::fflush(stdout);
}

} // namespace somnolux::bench
