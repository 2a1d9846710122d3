// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/qt_tick_source.h"

#include <QSocketNotifier>

namespace somnolux::window {

QtTickSource::QtTickSource() = default;

QtTickSource::~QtTickSource() = default;

bool QtTickSource::arm(std::chrono::milliseconds interval)
{
    if (!clock_.arm(interval)) {
        if (notifier_)
            notifier_->setEnabled(false);
        return false;
    }
    if (!notifier_ && clock_.descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(clock_.descriptor(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { deadlinePassed(); });
    }
    if (notifier_)
        notifier_->setEnabled(isRunning());
    return true;
}

void QtTickSource::disarm()
{
    clock_.disarm();
    if (notifier_)
        notifier_->setEnabled(false);
}

void QtTickSource::deadlinePassed()
{
    // The next deadline is set before the tick, so a handler that changes
    // this timer changes it from a settled state.
    if (clock_.wake() > 0)
        tick();
    if (notifier_ && !isRunning())
        notifier_->setEnabled(false);
}

} // namespace somnolux::window
