// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <chrono>
#include <optional>

class QWidget;

namespace somnolux::window {

// The frame the X11 window manager will draw around `window`, asked for
// before the window is first shown (_NET_REQUEST_FRAME_EXTENTS), so that
// the window can be placed with its frame from the start instead of
// jumping once the frame is there. Empty without a window manager that
// answers within `patience`, and on other platforms.
std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window,
                                                  std::chrono::milliseconds patience);

} // namespace somnolux::window
