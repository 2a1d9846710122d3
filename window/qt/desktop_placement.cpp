// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/desktop_placement.h"

#include "app/placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <vector>

namespace somnolux::window {
namespace {

// Copies a Qt rectangle field by field into the plain rectangle that app/placement.h works on, so
// the placement rules see no Qt types.
app::Rect plain(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

QPoint centredClientPosition(const QScreen& screen, QSize client, const QMargins& frame)
{
    // The screen's whole and available areas, the client size and the frame's left, top, right and
    // bottom go in as plain data; the plain point that comes back becomes a QPoint.
    const app::Point at =
        app::centredClientPosition(plain(screen.geometry()), plain(screen.availableGeometry()),
                                   {client.width(), client.height()},
                                   {frame.left(), frame.top(), frame.right(), frame.bottom()});
    return {at.x, at.y};
}

QScreen* screenForNewWindow()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<app::Monitor> monitors;
    // Monitors are built in the order of `screens`, so an index chosen among them picks the same
    // QScreen with screens.at below.
    monitors.reserve(static_cast<std::size_t>(screens.size()));
    for (const QScreen* screen : screens)
        monitors.push_back({plain(screen->geometry()), plain(screen->availableGeometry())});
    // indexOf gives -1 when the primary screen is null or not listed; index 0 then stands as the
    // primary.
    const qsizetype primary = screens.indexOf(QGuiApplication::primaryScreen());
    const auto chosen =
        app::monitorForNewWindow(monitors, primary < 0 ? 0 : static_cast<std::size_t>(primary), [] {
            const QPoint pointer = QCursor::pos();
            return app::Point{pointer.x(), pointer.y()};
        });
    // An empty answer becomes null, and centreOnDesktop then leaves the window where it is.
    if (!chosen)
        return nullptr;
    return screens.at(static_cast<qsizetype>(*chosen));
}

} // namespace somnolux::window
