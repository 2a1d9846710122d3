// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The idle mode: the window shown and nothing started, and what wakes the
// process meanwhile.
#include "bench/window/process_stats.h"
#include "bench/window/tick_harness/function_filter.h"
#include "bench/window/tick_harness/harness_modes.h"
#include "bench/window/tick_harness/harness_report.h"
#include "window/qt/application.h"
#include "window/qt/main_window.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace somnolux::bench {

using std::chrono::milliseconds;

// Shows the window, lets it settle for a second, then counts for o.seconds what reaches the GUI
// thread: the events delivered to any object, the timer events among them, the thread's voluntary
// context switches and the process's CPU time. It prints a table and a RESULT line.
int runIdle(int& argc, char** argv, const HarnessOptions& o)
{
    // These counters are captured by reference in the lambdas below. They stay valid because
    // runApplication returns only after the event loop it runs has exited.
    std::int64_t timerEvents = 0;
    std::int64_t events = 0;
    std::int64_t switches0 = 0;
    std::int64_t switches1 = 0;
    std::int64_t cpu0 = 0;
    std::int64_t cpu1 = 0;
    std::int64_t wall0 = 0;
    std::int64_t wall1 = 0;
    bool measuring = false;

    const int code = window::runApplication(argc, argv, [&](window::MainWindow& form) {
        // Both timers are parented to the window, so they are freed along with it.
        auto* settle = new QTimer(&form);
        auto* end = new QTimer(&form);
        settle->setSingleShot(true);
        end->setSingleShot(true);
        // A precise timer makes the measured span match the requested seconds; Qt's default coarse
        // timer may fire up to 5% off.
        end->setTimerType(Qt::PreciseTimer);
        // A filter on the application sees every event sent to every object. It never swallows
        // one, because it always returns false.
        qApp->installEventFilter(new FunctionFilter(
            [&, settle, end](QObject* watched, QEvent* event) {
                // This leaves out events before settle fires and after end fires, and also those
                // addressed to the harness's own two timers.
                if (!measuring || watched == settle || watched == end)
                    return false;
                ++events;
                if (event->type() == QEvent::Timer)
                    ++timerEvents;
                return false;
            },
            &form));
        QObject::connect(settle, &QTimer::timeout, &form, [&, end] {
            wall0 = nowNs();
            cpu0 = processCpuNs();
            switches0 = threadVoluntarySwitches();
            measuring = true;
            // For example, 2.5 seconds becomes 2500 ms after rounding.
            end->start(milliseconds{std::llround(o.seconds * 1000)});
        });
        QObject::connect(end, &QTimer::timeout, &form, [&] {
            // Read first: the wake-up that brought this timeout is the only
            // one the harness itself causes.
            switches1 = threadVoluntarySwitches();
            cpu1 = processCpuNs();
            wall1 = nowNs();
            measuring = false;
            QCoreApplication::exit(0);
        });
        // The one-second settle lets the activity of showing the window die down before counting
        // begins.
        settle->start(milliseconds{1000});
    });
    // A zero wall1 means the end timer never fired, for instance because the event loop exited
    // with 0 for another reason.
    if (code != 0 || wall1 == 0) {
        std::fprintf(stderr, "tick_harness: the idle run did not complete (exit code %d)\n", code);
        return code != 0 ? code : 1;
    }
    // One switch is subtracted for the wake-up that delivered the end timeout. For example, 5
    // switches are reported as 4.
    const std::int64_t wakeUps = switches1 - switches0 - 1;
    // The share of one core, e.g. 20 ms of CPU over 10 s of wall time gives 0.2 %.
    const double cpuPct =
        100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0);
    // ms() gives milliseconds, so dividing by 1e3 prints seconds.
    std::printf("\nIdle (window shown, nothing started) for %.2f s\n", ms(wall1 - wall0) / 1e3);
    std::printf("  %-32s %lld\n", "timer events", static_cast<long long>(timerEvents));
    std::printf("  %-32s %lld (besides the harness's own end timer)\n", "GUI thread wake-ups",
                static_cast<long long>(wakeUps));
    std::printf("  %-32s %lld\n", "events delivered (any object)", static_cast<long long>(events));
    std::printf("  %-32s %.3f %% of one core\n", "process CPU", cpuPct);
    std::printf(
        "RESULT idle_timer_events=%lld idle_wakeups=%lld idle_events=%lld idle_cpu_pct=%.4f\n",
        static_cast<long long>(timerEvents), static_cast<long long>(wakeUps),
        static_cast<long long>(events), cpuPct);
    return 0;
}

} // namespace somnolux::bench
