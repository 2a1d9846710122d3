// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/deadline_timer.h"
#include "window/exercise_timers.h"

#include <QObject>
#include <QTest>
#include <chrono>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono;
using somnolux::window::DeadlineTimer;
using somnolux::window::ExerciseTimers;
using somnolux::window::TimerUnavailable;

namespace {

// The times of a timer's ticks, from the moment the recorder was made.
class TickTimes {
public:
    explicit TickTimes(QTimer& timer)
    {
        QObject::connect(&timer, &QTimer::timeout,
                         [this] { times_.push_back(steady_clock::now() - origin_); });
    }
    steady_clock::time_point origin() const { return origin_; }
    const std::vector<steady_clock::duration>& times() const { return times_; }

private:
    steady_clock::time_point origin_ = steady_clock::now();
    std::vector<steady_clock::duration> times_;
};

// Makes every new file descriptor fail with EMFILE while it lives.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft()
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit none = saved_;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptorsLeft() { setrlimit(RLIMIT_NOFILE, &saved_); }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

private:
    rlimit saved_{};
};

} // namespace

// The form's timers on deadlines: a change starts a fresh interval, a stall
// costs ticks but never moves the deadlines, and a timer the system cannot
// give is refused.
class DeadlineTimerTest : public QObject {
    Q_OBJECT

private slots:
    // A re-armed timer counts from the change, whatever it had counted.
    void aChangeStartsAFreshFullInterval_data()
    {
        QTest::addColumn<int>("firstMs");
        QTest::addColumn<int>("secondMs");
        QTest::newRow("the same interval again") << 100 << 100;
        QTest::newRow("a longer interval") << 100 << 150;
        QTest::newRow("a shorter interval") << 150 << 100;
    }
    void aChangeStartsAFreshFullInterval()
    {
        QFETCH(int, firstMs);
        QFETCH(int, secondMs);
        DeadlineTimer timer(nullptr);
        QVERIFY(timer.arm(milliseconds{firstMs}));
        QTest::qWait(firstMs * 2 / 3);

        TickTimes ticks(timer);
        QVERIFY(timer.arm(milliseconds{secondMs}));
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.times().empty(), 5000);
        QVERIFY2(ticks.times().front() >= milliseconds{secondMs},
                 "the first tick came before a full interval from the change");
        QCOMPARE(timer.interval(), secondMs);
        QVERIFY(timer.isActive());
    }

    // Never before its deadline, never more ticks than deadlines passed: the
    // QTimer kept underneath for its readers must not tick on its own.
    void ticksNeverComeEarlyNorTwice()
    {
        DeadlineTimer timer(nullptr);
        TickTimes ticks(timer);
        constexpr milliseconds interval{20};
        QVERIFY(timer.arm(interval));
        QTest::qWait(500);
        const auto elapsed = steady_clock::now() - ticks.origin();
        timer.disarm();

        const auto& times = ticks.times();
        QVERIFY(!times.empty());
        QVERIFY2(static_cast<long>(times.size()) <= elapsed / interval,
                 "more ticks than deadlines passed");
        for (std::size_t k = 0; k < times.size(); ++k)
            QVERIFY2(times[k] >= interval * static_cast<long>(k + 1), "a tick before its deadline");
    }

    void aDisarmedTimerIsSilent()
    {
        DeadlineTimer timer(nullptr);
        TickTimes ticks(timer);
        QVERIFY(timer.arm(milliseconds{20}));
        timer.disarm();
        QVERIFY(!timer.isActive());
        QTest::qWait(100);
        QVERIFY(ticks.times().empty());
    }

    // The event loop is held for two and a half intervals: the deadlines
    // missed make one tick as soon as the loop runs, and the next tick comes
    // on the third deadline, not an interval after the late one.
    void lateTicksCoalesceAndTheNextStaysOnItsDeadline()
    {
        constexpr milliseconds interval{200};
        DeadlineTimer timer(nullptr);
        TickTimes ticks(timer);
        QVERIFY(timer.arm(interval));
        std::this_thread::sleep_until(ticks.origin() + interval * 5 / 2);

        QTRY_VERIFY_WITH_TIMEOUT(ticks.times().size() >= 2, 5000);
        timer.disarm();
        const auto& times = ticks.times();
        QVERIFY2(times[0] < interval * 3, "the held-up tick did not come at once");
        QVERIFY2(times[1] >= interval * 3, "the missed deadlines were queued as ticks");
        QVERIFY2(times[1] < interval * 7 / 2, "the next tick left its deadline");
    }

    // What a reader of the timer is told must be what the timer does: a
    // stopped timer is silent, a started one ticks, and the time left is the
    // time to the next deadline, also after a stall.
    void aStoppedTimerIsSilent()
    {
        QObject owner;
        ExerciseTimers timers(&owner);
        timers.apply(1, true, milliseconds{20});
        QTimer& timer = timers.timer(1);
        TickTimes ticks(timer);
        timer.stop();
        QVERIFY(!timer.isActive());
        QTest::qWait(300);
        QVERIFY2(ticks.times().empty(),
                 qPrintable(QStringLiteral("%1 ticks after the stop").arg(ticks.times().size())));
        timers.stopAll();
    }

    void aStartedTimerTicks()
    {
        QObject owner;
        ExerciseTimers timers(&owner);
        timers.apply(1, true, milliseconds{20}); // a timer that has run before
        timers.apply(1, false, milliseconds{20});
        QTimer& timer = timers.timer(1);
        TickTimes ticks(timer);
        timer.start(20);
        QVERIFY(timer.isActive());
        QTest::qWait(300);
        QVERIFY2(!ticks.times().empty(), "no tick after the start");
        timers.stopAll();
    }

    void theTimeLeftAfterAStallIsTheTimeToTheNextDeadline()
    {
        constexpr milliseconds interval{200};
        QObject owner;
        ExerciseTimers timers(&owner);
        QTimer& timer = timers.timer(1);
        TickTimes ticks(timer);
        timers.apply(1, true, interval);
        std::this_thread::sleep_until(ticks.origin() + interval * 5 / 2);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.times().empty(), 5000);

        // The late tick stood for the first two deadlines; the third is next.
        const auto toDeadline =
            duration_cast<milliseconds>(ticks.origin() + interval * 3 - steady_clock::now());
        const auto left = milliseconds{timer.remainingTime()};
        timers.stopAll();
        QVERIFY2(abs(left - toDeadline) <= milliseconds{25},
                 qPrintable(QStringLiteral("%1 ms left, the next deadline is %2 ms away")
                                .arg(left.count())
                                .arg(toDeadline.count())));
    }

    // A refusal of the provider and a system out of descriptors both raise
    // TimerUnavailable and leave the timer stopped; once descriptors are
    // free again, the same timer starts.
    void aTimerThatCannotBeHadIsRefused_data()
    {
        QTest::addColumn<bool>("providerRefuses");
        QTest::addColumn<bool>("descriptorsExhausted");
        QTest::newRow("the provider refuses") << true << false;
        QTest::newRow("no file descriptor left") << false << true;
    }
    void aTimerThatCannotBeHadIsRefused()
    {
        QFETCH(bool, providerRefuses);
        QFETCH(bool, descriptorsExhausted);
        QObject owner;
        ExerciseTimers timers(&owner);
        timers.setProvider([&](int) { return !providerRefuses; });
        bool refused = false;
        {
            std::optional<NoDescriptorsLeft> limit;
            if (descriptorsExhausted)
                limit.emplace();
            try {
                timers.apply(1, true, milliseconds{20});
            } catch (const TimerUnavailable&) {
                refused = true;
            }
        }
        QVERIFY(refused);
        QVERIFY(!timers.timer(1).isActive());

        timers.setProvider({});
        timers.apply(1, true, milliseconds{20});
        QVERIFY(timers.timer(1).isActive());
        timers.stopAll();
        QVERIFY(!timers.timer(1).isActive());
    }
};

QTEST_GUILESS_MAIN(DeadlineTimerTest)
#include "deadline_timer_test.moc"
