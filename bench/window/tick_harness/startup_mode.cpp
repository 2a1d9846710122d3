// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up mode: the program started again and again, each start timed
// from its spawn to its window's first paint.
#include "bench/window/process_stats.h"
#include "bench/window/tick_harness/function_filter.h"
#include "bench/window/tick_harness/harness_modes.h"
#include "bench/window/tick_harness/harness_report.h"
#include "bench/window/tick_stats.h"
#include "window/qt/application.h"
#include "window/qt/main_window.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// posix_spawn hands this process's environment to the child through this pointer.
extern char** environ;

namespace somnolux::bench {
namespace {

// The three milestones of one child's start, in milliseconds since the parent took its stamp just
// before spawning it.
struct StartupTimes {
    double mainMs;
    double mappedMs;
    double paintedMs;
};

// Runs this same executable in startup-child mode, with the spawn stamp as its third argument. It
// reads the child's stdout until end of file, reaps the child and parses its STARTUP line. A
// failed pipe or spawn, a nonzero or abnormal exit, or a line it cannot parse gives nullopt.
std::optional<StartupTimes> spawnStartupChild()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes the child's stdout. Both original ends are closed in the child,
    // so the parent's read sees end of file once the child's stdout closes.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    char self[] = "/proc/self/exe";
    char name[] = "tick_harness";
    char mode[] = "startup-child";
    char stamp[32];
    char* args[] = {name, mode, stamp, nullptr};
    pid_t pid = 0;
    // The stamp is taken before the spawn, so every child figure includes the spawn itself; it
    // travels as decimal nanoseconds.
    const std::int64_t spawnNs = nowNs();
    std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(spawnNs));
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never return 0.
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[256];
        ssize_t n = 0;
        // Loops until end of file or an error other than EINTR; an interrupted read appends
        // nothing and tries again.
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                output.append(buffer, static_cast<std::size_t>(n));
    }
    // Closed on both paths, since the pipe exists whether or not the spawn succeeded.
    close(pipeEnds[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    // Retries on EINTR so that the child is reaped and its exit status is read.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    long long mainNs = 0;
    long long mappedNs = 0;
    long long paintedNs = 0;
    // For example, "STARTUP 80000000 150000000 170000000" becomes 80.0, 150.0 and 170.0 ms.
    if (std::sscanf(output.c_str(), "STARTUP %lld %lld %lld", &mainNs, &mappedNs, &paintedNs) != 3)
        return std::nullopt;
    return StartupTimes{static_cast<double>(mainNs) / 1e6, static_cast<double>(mappedNs) / 1e6,
                        static_cast<double>(paintedNs) / 1e6};
}

} // namespace

// The child: the real start-up, timed from the moment the parent spawned it
// to the end of the first paint of the mapped window.
int runStartupChild(int& argc, char** argv, const HarnessOptions& o)
{
    // Taken first, so this figure is the time from spawn to entering this function.
    const std::int64_t mainNs = nowNs();
    std::int64_t mappedNs = -1;
    std::int64_t paintedNs = -1;
    bool formPainted = false;

    const int code = window::runApplication(argc, argv, [&](window::MainWindow& form) {
        QWidget* formWidget = &form;
        // Leaves the event loop on its next pass rather than at once, so the event being delivered
        // finishes first.
        const auto painted = [&] {
            paintedNs = nowNs();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        };
        // Paints that reach the screen come either with the first expose or
        // with an update request after it; time whichever ends first.
        const auto deliverTimed = [&, painted](QObject* watched, QEvent* event) {
            // Cleared before delivery, so afterwards it tells whether this very delivery produced
            // a paint event on the form (set by the Paint case below).
            formPainted = false;
            watched->event(event);
            // Only the first paint after the first expose counts: paints before mapping are
            // ignored, and later ones cannot overwrite the figure.
            if (formPainted && mappedNs >= 0 && paintedNs < 0)
                painted();
            // The event was already delivered here, so Qt must not deliver it again.
            return true;
        };
        form.installEventFilter(new FunctionFilter(
            [&, formWidget, deliverTimed](QObject* watched, QEvent* event) {
                switch (event->type()) {
                case QEvent::Paint:
                    formPainted = true;
                    return false;
                case QEvent::UpdateRequest:
                    return deliverTimed(watched, event);
                case QEvent::Show:
                    // The native window exists from here on.
                    if (QWindow* window = formWidget->windowHandle())
                        window->installEventFilter(new FunctionFilter(
                            [&, deliverTimed](QObject* w, QEvent* e) {
                                if (e->type() != QEvent::Expose)
                                    return false;
                                // Only the first expose marks the window as mapped.
                                if (mappedNs < 0)
                                    mappedNs = nowNs();
                                return deliverTimed(w, e);
                            },
                            formWidget));
                    return false;
                default:
                    return false;
                }
            },
            &form));
    });
    // A clean exit without a timed paint still fails with 1, so the parent rejects the run.
    if (code != 0 || paintedNs < 0)
        return code != 0 ? code : 1;
    // Each figure is counted from the parent's stamp, which the child received on its command
    // line.
    std::printf("STARTUP %lld %lld %lld\n", static_cast<long long>(mainNs - o.spawnNs),
                static_cast<long long>(mappedNs - o.spawnNs),
                static_cast<long long>(paintedNs - o.spawnNs));
    return 0;
}

// Starts o.runs children one after another; the first failed run ends the mode with 1 and prints
// no report.
int runStartup(const HarnessOptions& o)
{
    std::vector<double> mains;
    std::vector<double> mapped;
    std::vector<double> painted;
    for (int i = 0; i < o.runs; ++i) {
        const std::optional<StartupTimes> t = spawnStartupChild();
        if (!t) {
            std::fprintf(stderr, "tick_harness: start-up run %d failed\n", i + 1);
            return 1;
        }
        mains.push_back(t->mainMs);
        mapped.push_back(t->mappedMs);
        painted.push_back(t->paintedMs);
    }
    const Distribution m = distribution(mains);
    const Distribution e = distribution(mapped);
    const Distribution p = distribution(painted);
    std::printf("\nStart-up, %d runs, from process spawn (ms)\n", o.runs);
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    printRow("main() entered", m);
    printRow("window mapped (first expose)", e);
    printRow("first paint finished", p);
    // Each run's paint time with one decimal, in run order, to show any trend over the runs.
    std::printf("  %-32s", "first paint, each run");
    for (const double v : painted)
        std::printf(" %.1f", v);
    std::printf("\nRESULT startup_runs=%d startup_main_median=%.3f startup_mapped_median=%.3f "
                "startup_painted_median=%.3f startup_painted_p90=%.3f startup_painted_max=%.3f\n",
                o.runs, m.median, e.median, p.median, p.p90, p.max);
    return 0;
}

} // namespace somnolux::bench
