// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <sys/types.h>

namespace somnolux::app {
class ExerciseTimers;
}

namespace somnolux::window {

// Realtime scheduling for the GUI thread while an exercise runs, so that a
// busy machine does not make the ticks wait their turn. Asked for once when
// the first timer starts, in this order: SCHED_RR directly where the
// process may set it (RLIMIT_RTPRIO or the capability); else the desktop's
// realtime service over D-Bus (RealtimeKit, as sound servers use it); else a
// raised nice level from the same service; else the ticks run as before.
// Nothing waits for the answer and a refusal is no error: one line on
// stderr says what was granted. The priority is given back when the last
// timer stops.
//
// A realtime thread that never blocks would freeze the desktop, so the
// realtime CPU time a thread may use without pausing is limited first: at
// the soft limit the thread drops back to normal scheduling, at the hard
// one the kernel ends the process.
class RealtimePriority : public QObject {
    Q_OBJECT

public:
    enum class Grant { Normal, Realtime, HighPriority };

    explicit RealtimePriority(QObject* parent = nullptr);
    ~RealtimePriority() override;

    // Asks right after the first of these timers starts, once the handler that
    // started it has returned; gives back when the last stops.
    void follow(app::ExerciseTimers& timers);

    void raise();
    void lower();
    Grant grant() const { return grant_; }

private:
    void askRealtimeService();
    void askHighPriority(const QString& whyNotRealtime);
    void granted(Grant grant, const char* what);
    void refused(const QString& why);
    void giveBack();
    void realtimeCpuSpent();

    pid_t thread_ = 0; // the GUI thread's kernel id, as the service names threads
    int normalNice_ = 0;
    bool wanted_ = false;
    bool asking_ = false;
    Grant grant_ = Grant::Normal;
};

} // namespace somnolux::window
