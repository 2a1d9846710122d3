// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>

namespace somnolux::window {

class MainWindow;

// The start waits only briefly for the window manager to say how wide its
// frame is (kFrameExtentsPatience). Where it says so later, within a few
// seconds of the showing and before an exercise starts, the window is
// centred once more with its frame, unless it has been moved meanwhile.
// The answer is waited for through the window's own events: nothing is
// asked of the X server until it has come.
void correctPlacementOnceFramed(MainWindow& form);

// The window is still where the program put its inside (`placed`): there
// exactly, or pushed aside by the frame a window manager drew around it at
// that place. Anywhere else the user has moved it.
inline bool stillWherePlaced(QPoint now, QPoint placed, const QMargins& frame)
{
    return now == placed || now == placed + QPoint(frame.left(), frame.top());
}

} // namespace somnolux::window
