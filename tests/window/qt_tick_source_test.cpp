// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exercise_timers.h"
#include "window/qt/qt_tick_source.h"

#include <QObject>
#include <QTest>
#include <chrono>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono;
using somnolux::app::ExerciseTimers;
using somnolux::app::TickSource;
using somnolux::app::TimerUnavailable;
using somnolux::window::QtTickSource;

namespace {

// The times of a source's ticks, from the moment the recorder was made.
class TickTimes {
public:
    explicit TickTimes(TickSource& source)
    {
        source.setOnTick([this] { times_.push_back(steady_clock::now() - origin_); });
    }
    steady_clock::time_point origin() const { return origin_; }
    const std::vector<steady_clock::duration>& times() const { return times_; }

private:
    steady_clock::time_point origin_ = steady_clock::now();
    std::vector<steady_clock::duration> times_;
};

// The form's timers as the window makes them, with Timer1's ticks recorded.
struct FormTimers {
    ExerciseTimers timers{[](std::string_view) { return std::make_unique<QtTickSource>(); }};
    TickSource& timer1 = timers.timer(1);
    TickTimes ticks{timer1};
};

// The deadlines are counted on the monotonic clock, steady_clock's here.
nanoseconds timeToDeadline(const TickSource& source)
{
    return source.nextDeadline() - steady_clock::now().time_since_epoch();
}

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

// The form's timers on deadlines in Qt's event loop: a change starts a
// fresh interval, a stall costs ticks but never moves the deadlines, what
// the source says of itself is what it does, and a timer the system cannot
// give is refused.
class QtTickSourceTest : public QObject {
    Q_OBJECT

private slots:
    // A re-armed source counts from the change, whatever it had counted.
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
        QtTickSource source;
        QVERIFY(source.arm(milliseconds{firstMs}));
        QTest::qWait(firstMs * 2 / 3);

        TickTimes ticks(source);
        QVERIFY(source.arm(milliseconds{secondMs}));
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.times().empty(), 5000);
        QVERIFY2(ticks.times().front() >= milliseconds{secondMs},
                 "the first tick came before a full interval from the change");
        QVERIFY(source.interval() == milliseconds{secondMs});
        QVERIFY(source.isRunning());
    }

    // Never before its deadline, never more ticks than deadlines passed.
    void ticksNeverComeEarlyNorTwice()
    {
        QtTickSource source;
        TickTimes ticks(source);
        constexpr milliseconds interval{20};
        QVERIFY(source.arm(interval));
        QTest::qWait(500);
        const auto elapsed = steady_clock::now() - ticks.origin();
        source.disarm();

        const auto& times = ticks.times();
        QVERIFY(!times.empty());
        QVERIFY2(static_cast<long>(times.size()) <= elapsed / interval,
                 "more ticks than deadlines passed");
        for (std::size_t k = 0; k < times.size(); ++k)
            QVERIFY2(times[k] >= interval * static_cast<long>(k + 1), "a tick before its deadline");
    }

    // The event loop is held for two and a half intervals: the deadlines
    // missed make one tick as soon as the loop runs, and the next tick comes
    // on the third deadline, not an interval after the late one.
    void lateTicksCoalesceAndTheNextStaysOnItsDeadline()
    {
        constexpr milliseconds interval{200};
        QtTickSource source;
        TickTimes ticks(source);
        QVERIFY(source.arm(interval));
        std::this_thread::sleep_until(ticks.origin() + interval * 5 / 2);

        QTRY_VERIFY_WITH_TIMEOUT(ticks.times().size() >= 2, 5000);
        source.disarm();
        const auto& times = ticks.times();
        QVERIFY2(times[0] < interval * 3, "the held-up tick did not come at once");
        QVERIFY2(times[1] >= interval * 3, "the missed deadlines were queued as ticks");
        QVERIFY2(times[1] < interval * 7 / 2, "the next tick left its deadline");
    }

    // What a reader of the timer is told must be what the timer does: a
    // stopped timer is silent, a started one ticks, and the next deadline is
    // the next deadline, also after a stall.
    void aStoppedTimerIsSilent_data()
    {
        QTest::addColumn<bool>("tickedBefore");
        QTest::newRow("stopped before its first tick") << false;
        QTest::newRow("stopped after ticking") << true;
    }
    void aStoppedTimerIsSilent()
    {
        QFETCH(bool, tickedBefore);
        FormTimers f;
        f.timers.apply(1, true, milliseconds{20});
        if (tickedBefore)
            QTRY_VERIFY_WITH_TIMEOUT(!f.ticks.times().empty(), 5000);
        const auto ticked = f.ticks.times().size();
        f.timers.apply(1, false, milliseconds{20});
        QVERIFY(!f.timer1.isRunning());
        QVERIFY(f.timer1.nextDeadline() == 0ns);
        QTest::qWait(300);
        QVERIFY2(
            f.ticks.times().size() == ticked,
            qPrintable(
                QStringLiteral("%1 ticks after the stop").arg(f.ticks.times().size() - ticked)));
    }

    void aStartedTimerTicks_data()
    {
        QTest::addColumn<bool>("ranBefore");
        QTest::newRow("a timer that never ran") << false;
        QTest::newRow("a timer that has run before") << true;
    }
    void aStartedTimerTicks()
    {
        QFETCH(bool, ranBefore);
        FormTimers f;
        if (ranBefore) {
            f.timers.apply(1, true, milliseconds{20});
            f.timers.apply(1, false, milliseconds{20});
        }
        f.timers.apply(1, true, milliseconds{20});
        QVERIFY(f.timer1.isRunning());
        QTest::qWait(300);
        QVERIFY2(!f.ticks.times().empty(), "no tick after the start");
        f.timers.stopAll();
    }

    void theNextDeadlineAfterAStallIsTheNextSlot()
    {
        constexpr milliseconds interval{200};
        FormTimers f;
        f.timers.apply(1, true, interval);
        std::this_thread::sleep_until(f.ticks.origin() + interval * 5 / 2);
        QTRY_VERIFY_WITH_TIMEOUT(!f.ticks.times().empty(), 5000);

        // The late tick stood for the first two deadlines; the third is next.
        const auto toDeadline =
            duration_cast<milliseconds>(f.ticks.origin() + interval * 3 - steady_clock::now());
        const auto left = duration_cast<milliseconds>(timeToDeadline(f.timer1));
        f.timers.stopAll();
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
        FormTimers f;
        f.timers.setProvider([&](int) { return !providerRefuses; });
        bool refused = false;
        {
            std::optional<NoDescriptorsLeft> limit;
            if (descriptorsExhausted)
                limit.emplace();
            try {
                f.timers.apply(1, true, milliseconds{20});
            } catch (const TimerUnavailable&) {
                refused = true;
            }
        }
        QVERIFY(refused);
        QVERIFY(!f.timer1.isRunning());

        f.timers.setProvider({});
        f.timers.apply(1, true, milliseconds{20});
        QVERIFY(f.timer1.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!f.ticks.times().empty(), 5000);
        f.timers.stopAll();
        QVERIFY(!f.timer1.isRunning());
    }
};

QTEST_GUILESS_MAIN(QtTickSourceTest)
#include "qt_tick_source_test.moc"
