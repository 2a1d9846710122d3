// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace somnolux::window {

// Where the window's inside goes so that the window with its frame is
// centred on `desktop`. A frame larger than `usable` is kept with its title
// bar and its right end (where the close button sits) inside it.
QPoint centredClientPosition(const QRect& desktop, const QRect& usable, QSize client,
                             const QMargins& frame);

// The monitor to centre on. With one monitor that is the whole desktop; with
// several it is the one the desktop puts a new window on (the one holding
// the pointer, or else the primary one), since the middle of a desktop of
// two monitors is the seam between them.
QScreen* screenForNewWindow();

} // namespace somnolux::window
