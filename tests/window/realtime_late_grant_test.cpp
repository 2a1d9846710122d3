// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/fake_service.h"
#include "window/qt/realtime_priority.h"

#include <QElapsedTimer>
#include <QTest>
#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using somnolux::testing::FakeService;
using somnolux::window::RealtimePriority;

namespace {

int policy()
{
    return sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
}

// From here on this process may not raise itself, as an ordinary user's may
// not: only the service can.
bool giveUpRaisingItself()
{
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_RTPRIO, &none) != 0)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~(1U << CAP_SYS_NICE);
    data[0].permitted &= ~(1U << CAP_SYS_NICE);
    data[0].inheritable &= ~(1U << CAP_SYS_NICE);
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

// A realtime service that makes the thread realtime only after the program
// gave up waiting for that answer, and then says yes to the raised nice
// level asked for instead: the program must believe the thread, which is
// realtime, and give realtime back at the end.
class RealtimeLateGrantTest : public QObject {
    Q_OBJECT

private slots:
    void theThreadsRealSchedulingIsBelieved()
    {
        if (geteuid() != 0)
            QSKIP("the fake service needs root to change another process's thread");
        FakeService service(QStringLiteral("late_realtime_service.py"));
        QVERIFY2(service.isReady(), "the fake realtime service did not start");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", service.busAddress().toLocal8Bit());
        QVERIFY(giveUpRaisingItself());
        sched_param param{};
        param.sched_priority = 10;
        QVERIFY2(sched_setscheduler(0, SCHED_RR, &param) != 0,
                 "the process may still raise itself");

        RealtimePriority priority;
        priority.raise();
        QTRY_VERIFY_WITH_TIMEOUT(priority.grant() != RealtimePriority::Grant::Normal, 15000);
        QCOMPARE(policy(), SCHED_RR);
        QCOMPARE(priority.grant(), RealtimePriority::Grant::Realtime);

        // The limit on realtime CPU time was set before the service was asked,
        // so the late grant is bounded too (what happens at its soft limit is
        // the policy's and realtime_priority_test's); the end gives it back.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_RTTIME, &limit), 0);
        QVERIFY(limit.rlim_cur < limit.rlim_max && limit.rlim_max <= 200'000);
        priority.lower();
        QCOMPARE(policy(), SCHED_OTHER);
        QCOMPARE(priority.grant(), RealtimePriority::Grant::Normal);
        // The fake says so after it changed the thread.
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains("realtime granted late") && clock.elapsed() < 10000)
            said += service.output(1000);
        QVERIFY2(said.contains("realtime granted late"), said.constData());
    }
};

QTEST_GUILESS_MAIN(RealtimeLateGrantTest)
#include "realtime_late_grant_test.moc"
