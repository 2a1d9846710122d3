// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/realtime_priority.h"

#include <QElapsedTimer>
#include <QTest>
#include <optional>
#include <sched.h>
#include <sys/resource.h>

using somnolux::window::RealtimePriority;

namespace {

int policy()
{
    return sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
}

rlim_t softLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_RTTIME, &limit);
    return limit.rlim_cur;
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
    // The kernel counts realtime CPU in scheduler ticks, which on a loaded
    // virtual machine can lag the thread's CPU clock a long way, so the spin
    // goes on until the kernel has sent SIGXCPU (it then raises the soft
    // limit by a second), never to a CPU time of its own: it always reaches
    // the soft limit before the hard one.
    void aThreadThatRunsTooLongDropsBackToNormal()
    {
        const rlim_t soft = softLimit();
        QElapsedTimer clock;
        clock.start();
        while (softLimit() == soft && clock.elapsed() < 10'000) {
        }
        QVERIFY2(softLimit() != soft, "no SIGXCPU within 10 s of spinning at realtime");
        QTRY_COMPARE_WITH_TIMEOUT(priority_->grant(), RealtimePriority::Grant::Normal, 2000);
        QCOMPARE(policy(), SCHED_OTHER);
    }

private:
    std::optional<RealtimePriority> priority_;
};

QTEST_GUILESS_MAIN(RealtimePriorityTest)
#include "realtime_priority_test.moc"
