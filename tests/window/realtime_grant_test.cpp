// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"
#include "window/qt/realtime_priority.h"

#include <QTest>
#include <sched.h>

using somnolux::testing::ShownForm;
using somnolux::window::RealtimePriority;

namespace {

int policy()
{
    return sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
}

} // namespace

// Run by realtime_grant.sh with a system bus and the realtime service of its
// own, in a process that may not raise its own priority: starting an exercise
// must ask the service, and the GUI thread, which runs the ticks, must then
// be realtime until the exercise ends.
class RealtimeGrantTest : public QObject {
    Q_OBJECT

private slots:
    void anExerciseRunsAtRealtimePriorityFromTheService()
    {
        QCOMPARE(policy(), SCHED_OTHER);
        sched_param param{};
        param.sched_priority = 10;
        QVERIFY2(sched_setscheduler(0, SCHED_RR, &param) != 0,
                 "the process may raise itself, so the service would never be asked");

        ShownForm f;
        RealtimePriority priority;
        priority.follow(f.form.timers(), f.form.dispatcher());
        QTest::qWait(200);
        QCOMPARE(policy(), SCHED_OTHER); // nothing is asked while idle

        f.form.invoke("Button3Click");
        QTRY_COMPARE_WITH_TIMEOUT(priority.grant(), RealtimePriority::Grant::Realtime, 5000);
        QCOMPARE(policy(), SCHED_RR);
        QTRY_VERIFY_WITH_TIMEOUT(f.unit.TickCount >= 3, 5000); // ticks go on under it

        f.form.timers().stopAll(); // the exercise ends
        QCOMPARE(priority.grant(), RealtimePriority::Grant::Normal);
        QCOMPARE(policy(), SCHED_OTHER);
    }
};

QTEST_MAIN(RealtimeGrantTest)
#include "realtime_grant_test.moc"
