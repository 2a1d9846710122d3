// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QScreen;

namespace somnolux::window {

// Qt's side of the placement (app/placement.h): screens and rectangles as
// plain data, and the answer back as Qt's.

// Where the window's inside goes so that the window with its frame is
// centred on the screen.
QPoint centredClientPosition(const QScreen& screen, QSize client, const QMargins& frame);

// The screen to centre a new window on; null when there is none.
QScreen* screenForNewWindow();

} // namespace somnolux::window
