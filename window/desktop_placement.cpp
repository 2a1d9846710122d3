// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace somnolux::window {

QPoint centredClientPosition(const QRect& desktop, const QRect& usable, QSize client,
                             const QMargins& frame)
{
    // The window with its frame is what gets centred, so the frame is added to the client size
    // first.
    QRect outer(QPoint(0, 0), client.grownBy(frame));
    outer.moveCenter(desktop.center());
    if (outer.width() > usable.width())
        outer.moveRight(usable.right());
    if (outer.top() < usable.top())
        outer.moveTop(usable.top());
    return outer.topLeft() + QPoint(frame.left(), frame.top());
}

QScreen* screenForNewWindow()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    // With a single screen, the pointer's position is not consulted.
    if (QGuiApplication::screens().size() < 2)
        return primary;
    // When the pointer lies on no screen, screenAt gives null, and the primary screen is used
    // instead.
    if (QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos()))
        return underPointer;
    return primary;
}

} // namespace somnolux::window
