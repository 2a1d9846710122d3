// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks mode: a lucid-dream exercise started as a user starts it, every
// tick and the repaint after it recorded, with the X server's figures and
// what the program's X connection carried beside them.
#include "app/dispatcher.h"
#include "app/exercise_timers.h"
#include "bench/window/process_stats.h"
#include "bench/window/same_deadline_floor.h"
#include "bench/window/tick_harness/harness_modes.h"
#include "bench/window/tick_harness/harness_report.h"
#include "bench/window/tick_harness/server_stopper.h"
#include "bench/window/tick_harness/tick_recorder.h"
#include "bench/window/tick_harness/ticks_report.h"
#include "bench/window/tick_harness/x_wire_figures.h"
#include "bench/window/tick_stats.h"
#include "tests/window/x_wait_shim.h"
#include "window/qt/application.h"
#include "window/qt/main_window.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace somnolux::bench {
namespace {

using std::chrono::milliseconds;

// For the report of the process's very end: when the exercise started, when
// the event loop returned, and when the harness had finished its own report,
// whose time is left out.
std::int64_t g_exerciseStartNs = 0;
std::int64_t g_loopEndNs = 0;
std::int64_t g_reportDoneNs = 0;

void reportExit()
{
    if (g_reportDoneNs == 0)
        return;
    const double exitMs = ms(g_loopEndNs - g_exerciseStartNs + nowNs() - g_reportDoneNs);
    std::printf("  %-32s %.1f ms after the start (the harness's report left out)\n", "process exit",
                exitMs);
    std::printf("RESULT exit_ms=%.3f\n", exitMs);
    std::fflush(stdout);
}

// Hears of every handler that has run; the harness counts the first
// timer's ticks with it, after the form's own handler.
struct FinishedTicks final : app::HandlerObserver {
    std::function<void(TForm1::Sender)> onTick;
    std::function<void(TForm1::Sender)> onStart;
    void handlerStarted(TForm1::Sender sender) override
    {
        if (onStart)
            onStart(sender);
    }
    void handlerFinished(TForm1::Sender sender) override
    {
        if (onTick)
            onTick(sender);
    }
};

} // namespace

int runTicks(int& argc, char** argv, const HarnessOptions& o)
{
    TickRecorder::Settings settings;
    settings.interval = milliseconds{o.intervalMs};
    settings.pointerAway = o.pointerAway;
    if (o.settleMs >= 0)
        settings.settle = milliseconds{o.settleMs};
    if (!o.full)
        settings.tickTarget =
            static_cast<std::size_t>(std::llround(o.seconds * 1000.0 / o.intervalMs));
    TickRecorder recorder(settings);

    ServerFigures x;
    x.pid = xServerPid();
    if (o.xServerNice &&
        (x.pid <= 0 || setpriority(PRIO_PROCESS, static_cast<id_t>(x.pid), *o.xServerNice) != 0)) {
        std::fprintf(stderr, "tick_harness: could not set the X server's nice value\n");
        return 1;
    }
    if (o.stopServerS > 0 && x.pid <= 0) {
        std::fprintf(stderr, "tick_harness: no X server on this machine to stop\n");
        return 1;
    }
    ServerStopper stopper(x.pid, o.stopAtS >= 0 ? o.stopAtS : o.seconds / 2, o.stopServerS);
    WireFigures wire;
    std::int64_t firstTickNs = 0;
    std::int64_t serverCpu0 = -1;
    std::int64_t ticks = 0;
    // The last handler before the first tick is the start's click.
    std::int64_t startHandlerBeganNs = -1;
    std::int64_t startHandlerNs = -1;
    [[maybe_unused]] const std::int64_t steadyFrom = 1000 / o.intervalMs; // the first second

    SameDeadlineFloor floor;
    const std::size_t floorSlots =
        o.full ? static_cast<std::size_t>(600000 / o.intervalMs) + 16 : settings.tickTarget + 4;

    FinishedTicks tickCounter;
    std::atexit(reportExit);
    const int code = window::runApplication(argc, argv, [&](window::MainWindow& form) {
        wire.tapped = tapApplicationConnection();
        recorder.attach(form);
        // After each tick of the first timer, once its handler has run.
        const app::TickSource* timer1 = &form.timers().timer(1);
        tickCounter.onTick = [&, timer1](TForm1::Sender sender) {
            if (sender != timer1) {
                if (ticks == 0 && startHandlerBeganNs >= 0)
                    startHandlerNs = nowNs() - startHandlerBeganNs;
                return;
            }
            if (++ticks == 1) {
                firstTickNs = nowNs();
                if (x.pid > 0)
                    serverCpu0 = processCpuNs(x.pid);
                stopper.firstTick(firstTickNs);
                // From the second deadline on: the thread needs a moment to
                // start, and the GUI thread has its realtime priority by now.
                if (o.sameDeadlineFloor) {
                    const std::int64_t intervalNs = std::int64_t{o.intervalMs} * 1'000'000;
                    const std::int64_t originNs =
                        recorder.startNs() + recorder.result().slotOriginNs;
                    const std::int64_t slot = (firstTickNs - originNs) / intervalNs;
                    if (!floor.start(originNs, intervalNs, slot + 2, floorSlots))
                        std::fprintf(stderr, "tick_harness: the same-deadline floor did not "
                                             "start\n");
                }
            }
#ifdef CALLGRIND_ZERO_STATS
            if (o.callgrindThrough == 0 && ticks == steadyFrom && RUNNING_ON_VALGRIND)
                CALLGRIND_ZERO_STATS;
            if (o.callgrindThrough > 0 && ticks == o.callgrindThrough && RUNNING_ON_VALGRIND) {
                CALLGRIND_DUMP_STATS_AT("start");
                x.callgrindTicks = ticks;
                x.callgrindDump = "start";
            }
#endif
        };
        tickCounter.onStart = [&, timer1](TForm1::Sender sender) {
            if (sender != timer1 && ticks == 0)
                startHandlerBeganNs = nowNs();
            if (sender == timer1 && wire.tapped)
                wire.tickStarts(ticks == 0);
#ifdef CALLGRIND_ZERO_STATS
            // The last handler before the first tick is the start's click.
            if (o.callgrindThrough > 0 && ticks == 0 && sender != timer1 && RUNNING_ON_VALGRIND)
                CALLGRIND_ZERO_STATS;
#endif
        };
        form.dispatcher().addHandlerObserver(tickCounter);
    });
    const std::int64_t loopEnd = nowNs();
#ifdef CALLGRIND_DUMP_STATS_AT
    if (RUNNING_ON_VALGRIND && o.callgrindThrough == 0 && ticks > steadyFrom) {
        CALLGRIND_DUMP_STATS_AT("steady");
        x.callgrindTicks = ticks - steadyFrom;
    }
#endif
    stopper.finish();
    floor.stop();
    if (serverCpu0 >= 0 && loopEnd > firstTickNs)
        x.cpuPct = 100.0 * static_cast<double>(processCpuNs(x.pid) - serverCpu0) /
                   static_cast<double>(loopEnd - firstTickNs);
    x.loads = loadAverages();
    const std::int64_t loopEndNs = recorder.started() ? loopEnd - recorder.startNs() : -1;
    if (recorder.failed() || !recorder.started()) {
        std::fprintf(stderr, "tick_harness: the exercise did not start (exit code %d)\n", code);
        return code != 0 ? code : 1;
    }

    const RunResult& run = recorder.result();
    const TickSummary summary = summariseTicks(run.ticks, run.interval, run.slotOriginNs);
    if (stopper.stoppedNs() >= 0) {
        x.stoppedS = ms(stopper.stoppedNs()) / 1e3;
        x.continuedS = ms(stopper.continuedNs()) / 1e3;
        // Tick times count from the exercise's start; the stop from the first tick.
        const std::int64_t continued = firstTickNs - recorder.startNs() + stopper.continuedNs();
        for (const TickRecord& t : run.ticks)
            if (t.startNs > continued) {
                ++x.ticksAfterStop;
                x.paintedAfterStop += t.paintEndNs >= 0 ? 1 : 0;
            }
    }
    FloorFigures floorFigures;
    if (floor.started()) {
        floorFigures.present = true;
        floorFigures.comparison = compareWithFloor(run.ticks, run.interval, run.slotOriginNs,
                                                   floor.firstSlot(), floor.latenessMs());
        floorFigures.cpuNs = floor.cpuNs();
    }
    printSummary(run, summary, loopEndNs, x, floorFigures);
    if (startHandlerNs >= 0) {
        std::printf("  %-32s %.1f us\n", "the start's handler", ms(startHandlerNs) * 1e3);
        std::printf("RESULT start_handler_us=%.3f\n", ms(startHandlerNs) * 1e3);
    }
    wire.print();
    if (!o.csv.empty())
        writeCsv(o.csv, run, floor);

    std::vector<std::string> problems;
    if (code != 0)
        problems.push_back("the program's exit code was " + std::to_string(code));
    if (o.sameDeadlineFloor && !floor.started())
        problems.push_back("the same-deadline floor did not start");
    if (o.check || o.soak) {
        // The run measured something: ticks came at about the speed asked
        // for (not the other speed), and their repaints were seen.
        const double expected =
            o.full ? 600000.0 / o.intervalMs : o.seconds * 1000.0 / o.intervalMs;
        const auto ticks = static_cast<double>(summary.ticks);
        // Ticks that a busy machine delays by over an interval coalesce, so
        // a few may be missing; a wrong speed would miss over half.
        if (ticks < 0.95 * expected || ticks > expected + 1)
            problems.push_back("ran " + std::to_string(summary.ticks) + " ticks, expected about " +
                               std::to_string(std::llround(expected)));
        if (summary.paintLatencyMs.count == 0)
            problems.push_back("no repaint of the phrase labels or pictures was seen");
    }
    if (o.soak) {
        if (run.limitNs < 0)
            problems.push_back("the ten-minute limit did not end the exercise");
        else if (loopEndNs < 600'000'000'000 || loopEndNs > 605'000'000'000)
            problems.push_back("the program ended " + std::to_string(ms(loopEndNs)) +
                               " ms after the start, not at 600 s");
        // Under AddressSanitizer the resident set holds the quarantine of
        // freed memory as well, so the heap in use is what must stay flat.
        const Growth g = rssGrowth(run);
        const bool heap = addressSanitized();
        const double growth = heap ? g.toHeapMb - g.fromHeapMb : g.toMb - g.fromMb;
        if (growth > o.maxGrowthMb)
            problems.push_back(std::string(heap ? "heap in use" : "resident memory") + " grew by " +
                               std::to_string(growth) + " MB after minute 1");
    }
    for (const std::string& p : problems)
        std::fprintf(stderr, "tick_harness: %s\n", p.c_str());
    if (o.full) {
        g_exerciseStartNs = recorder.startNs();
        g_loopEndNs = loopEnd;
        g_reportDoneNs = nowNs();
    }
    return problems.empty() ? 0 : 1;
}

} // namespace somnolux::bench
