// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

namespace somnolux::window {

// The built-in picture of that number (assets/stimulus_pictures.h) as a Qt
// image, made once on first use and shared afterwards: 8-bit indexed with
// the 3-3-2 palette.
const QImage& stimulusPicture(int number);

// The 32 x 32 icon, for the window and the application alike.
QIcon programIcon();

} // namespace somnolux::window
