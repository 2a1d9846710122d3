// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

namespace somnolux::window {

// The built-in pictures as Qt images, drawn once on first use and shared
// afterwards: 8-bit indexed with the 3-3-2 palette.
const QImage& stimulusPicture1();
const QImage& stimulusPicture2();

// The 32 x 32 icon, for the window and the application alike.
QIcon programIcon();

} // namespace somnolux::window
