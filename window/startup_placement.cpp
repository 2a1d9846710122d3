// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/startup_placement.h"

#include "window/frame_extents.h"
#include "window/main_window.h"

#include <QTimer>

namespace somnolux::window {
namespace {

// Each look is a round trip to the X server on the GUI thread, so they are
// few: ten a second, for five seconds.
constexpr int kLookEveryMs = 100;
constexpr int kLooks = 50;

} // namespace

void correctPlacementOnceFramed(MainWindow& form)
{
    // Placed with its frame already, or no manager that would say.
    if (frameExtentsNow(form) || !frameMayComeLater(form))
        return;
    auto* timer = new QTimer(&form);
    timer->setInterval(kLookEveryMs);
    QObject::connect(timer, &QTimer::timeout, &form, [&form, timer, looks = 0]() mutable {
        const auto frame = frameExtentsNow(form);
        if (frame && !frame->isNull())
            form.centreOnDesktop();
        if (frame || ++looks >= kLooks) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace somnolux::window
