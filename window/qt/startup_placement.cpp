// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/startup_placement.h"

#include "window/qt/main_window.h"
#include "window/x11/frame_extents.h"

#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

namespace somnolux::window {
namespace {

// How long after the showing a late frame still moves the window: later
// than this the user is at work in it.
constexpr std::chrono::seconds kLateFrameWindow{5};

// Waits for the window manager's late word on the frame, and ends at the
// first of: that word, the end of kLateFrameWindow, the start of an
// exercise. It lives as a child of the form.
class LateFrameCorrection final : public QObject {
public:
    explicit LateFrameCorrection(MainWindow& form)
        : QObject(&form), form_(form), placed_(form.geometry().topLeft())
    {
        // Once an exercise runs, no request may wait for the X server on
        // the GUI thread, and the window stays where it is. The listener
        // may outlive this object (the form's timers go before its
        // children), so it holds it weakly.
        running_ = form.timers().addRunningListener(
            [self = QPointer<LateFrameCorrection>(this)](bool running) {
                if (running && self)
                    self->end(false);
            });
        listener_ = listenForFrameExtents(form, [this] { frameSaid(); });
        if (!listener_) {
            end(true);
            return;
        }
        QTimer::singleShot(kLateFrameWindow, this, [this] { end(true); });
    }

    ~LateFrameCorrection() override = default;
    LateFrameCorrection(const LateFrameCorrection&) = delete;
    LateFrameCorrection& operator=(const LateFrameCorrection&) = delete;

private:
    void frameSaid()
    {
        if (ended_ || form_.timers().isRunning())
            return;
        // No exercise runs: the one request here cannot cost a tick.
        const auto frame = frameExtentsNow(form_);
        if (!frame)
            return;
        if (!frame->isNull() && stillWherePlaced(form_.geometry().topLeft(), placed_, *frame))
            form_.centreOnDesktop();
        end(true);
    }

    // `unlisten`: not from inside the timers' notice, which must not lose
    // a listener while it runs.
    void end(bool unlisten)
    {
        if (ended_)
            return;
        ended_ = true;
        if (unlisten)
            form_.timers().removeRunningListener(running_);
        // Not from inside the timers' notice or the listener's call; the
        // listener goes with this object.
        deleteLater();
    }

    MainWindow& form_;
    const QPoint placed_;
    app::ExerciseTimers::ListenerId running_ = 0;
    std::unique_ptr<QObject> listener_;
    bool ended_ = false;
};

} // namespace

void correctPlacementOnceFramed(MainWindow& form)
{
    // Placed with its frame already, or no manager that would say.
    if (frameExtentsNow(form) || !frameMayComeLater(form))
        return;
    new LateFrameCorrection(form);
}

} // namespace somnolux::window
