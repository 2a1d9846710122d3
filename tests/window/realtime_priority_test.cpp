// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/realtime_priority.h"

#include <QTest>
#include <ctime>
#include <optional>
#include <sched.h>
#include <sys/resource.h>

using somnolux::window::RealtimePriority;

namespace {

int policy()
{
    return sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

// Realtime priority taken directly, where this process may take it (root or
// a realtime limit); elsewhere the cases skip. The grant from the desktop's
// realtime service has its own test (realtime_grant.sh).
class RealtimePriorityTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        priority_.emplace();
        priority_->raise();
        if (priority_->grant() != RealtimePriority::Grant::Realtime)
            QSKIP("this process may not take realtime priority itself");
    }
    void cleanup() { priority_.reset(); }

    // The kernel ends a realtime thread that never pauses only at the hard
    // limit, which the desktop's service requires to be 200 ms or less; the
    // soft limit below it gives the thread back first.
    void theGrantIsBoundedByALimitOnRealtimeCpu()
    {
        QCOMPARE(policy(), SCHED_RR);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_RTTIME, &limit), 0);
        QVERIFY(limit.rlim_max <= 200'000);
        QVERIFY(limit.rlim_cur < limit.rlim_max);

        priority_->lower();
        QCOMPARE(policy(), SCHED_OTHER);
        QCOMPARE(priority_->grant(), RealtimePriority::Grant::Normal);
    }

    // A handler that spins past the soft limit: the thread is back at normal
    // scheduling as soon as the event loop runs again, and the process lives.
    void aThreadThatRunsTooLongDropsBackToNormal()
    {
        rlimit limit{};
        getrlimit(RLIMIT_RTTIME, &limit);
        const double softMs = static_cast<double>(limit.rlim_cur) / 1e3;
        const double hardMs = static_cast<double>(limit.rlim_max) / 1e3;
        const double until = threadCpuMs() + (softMs + hardMs) / 2;
        while (threadCpuMs() < until) {
        }
        QTRY_COMPARE_WITH_TIMEOUT(priority_->grant(), RealtimePriority::Grant::Normal, 2000);
        QCOMPARE(policy(), SCHED_OTHER);
    }

private:
    std::optional<RealtimePriority> priority_;
};

QTEST_GUILESS_MAIN(RealtimePriorityTest)
#include "realtime_priority_test.moc"
