// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/realtime_policy.h"
#include "window/logging_diagnostics.h"
#include "window/realtime_platform.h"

#include <QObject>
#include <memory>

namespace somnolux::app {
class ExerciseTimers;
}

namespace somnolux::window {

// Realtime scheduling for the GUI thread while an exercise runs, as the
// realtime policy decides it (app/realtime_policy.h), over this platform's
// backend. Nothing waits for the desktop's service; what was granted goes
// to the `somnolux.realtime` logging category, which is off unless
// QT_LOGGING_RULES switches it on.
class RealtimePriority : public QObject {
    Q_OBJECT

public:
    using Grant = app::Priority;

    explicit RealtimePriority(QObject* parent = nullptr);
    ~RealtimePriority() override;

    // Asks right after the first of these timers starts, once the handler that
    // started it has returned; gives back when the last stops.
    void follow(app::ExerciseTimers& timers);
    // An exercise began (true) or ended (false): the raise waits for the
    // event loop, the giving back does not.
    void exerciseRunning(bool running);

    void raise() { policy_.exerciseStarted(); }
    void lower() { policy_.exerciseStopped(); }
    Grant grant() const { return policy_.priority(); }
    bool isAsking() const { return policy_.isAsking(); }

private:
    // SIGXCPU reached the GUI thread.
    void realtimeCpuSignal();

    LoggingDiagnostics log_;
    std::unique_ptr<PlatformRealtime> backend_;
    app::RealtimePolicy policy_;
    bool running_ = false;
};

} // namespace somnolux::window
