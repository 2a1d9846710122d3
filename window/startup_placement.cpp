// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/startup_placement.h"

#include "window/frame_extents.h"
#include "window/main_window.h"

#include <QTimer>

namespace somnolux::window {
namespace {

constexpr int kLookEveryMs = 50;
constexpr int kLooks = 100; // five seconds

} // namespace

void correctPlacementOnceFramed(MainWindow& form)
{
    const auto knownAtTheStart = frameExtentsNow(form);
    if (knownAtTheStart)
        return; // placed with its frame already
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
