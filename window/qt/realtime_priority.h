// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/realtime_policy.h"
#include "window/linux/realtime_platform.h"
#include "window/qt/logging_diagnostics.h"

#include <QObject>
#include <memory>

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

    // Raised once the handler that started the first of these timers has
    // returned, given back when the last stops (app::RealtimePolicy::follow).
    // The timers and the dispatcher must outlive this object.
    void follow(app::ExerciseTimers& timers, app::Dispatcher& dispatcher)
    {
        policy_.follow(timers, dispatcher);
    }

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
};

} // namespace somnolux::window
