// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <chrono>

class QSocketNotifier;
class QTimerEvent;

namespace somnolux::window {

// A form timer whose ticks fall on fixed deadlines: the n-th tick is due at
// start + n * interval on the monotonic clock, to the microsecond, where a
// QTimer would round every wait up to the next millisecond and restart its
// count after a stall. A tick that comes a whole interval or more late
// raises one timeout, and the next stays on its own deadline.
//
// To its readers it is the QTimer it always was: timeout() is the tick, and
// isActive(), interval() and remainingTime() describe the running timer.
// The QTimer underneath is kept only for that description; each tick moves
// it one interval on, so it falls due after the next deadline and never
// raises a tick itself.
//
// On systems without a deadline clock for the event loop (Linux's timerfd)
// it is a plain precise QTimer.
class DeadlineTimer : public QTimer {
    Q_OBJECT

public:
    explicit DeadlineTimer(QObject* parent);
    ~DeadlineTimer() override;

    // Starts counting a fresh full interval from now. Returns false, leaving
    // the timer stopped, when the system has no timer to give.
    bool arm(std::chrono::milliseconds interval);
    void disarm();

    // When the running count started, on the monotonic clock: the n-th tick
    // is due an n-th interval after it. Zero where there are no deadlines.
    std::chrono::nanoseconds armedAt() const { return armedAt_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool openDeadlineClock();
    void deadlinePassed();
    void tick();

    int clock_ = -1; // the timerfd, opened on the first start
    QSocketNotifier* notifier_ = nullptr;
    std::chrono::nanoseconds armedAt_{0};
};

} // namespace somnolux::window
