// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QWidget;

namespace somnolux::window {

// How long the start waits for the window manager's answer: the first paint
// is to come well under 250 ms after the start, and a manager that is busy,
// starting or gone must not hold it up. A later answer corrects the
// position once (correctPlacementOnceFramed).
inline constexpr std::chrono::milliseconds kFrameExtentsPatience{100};

// The frame the X11 window manager will draw around `window`, asked for
// before the window is first shown (_NET_REQUEST_FRAME_EXTENTS), so that
// the window can be placed with its frame from the start instead of
// jumping once the frame is there. Empty without a window manager that
// answers within `patience`, and where the answer is absurd.
std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window,
                                                  std::chrono::milliseconds patience);

// The frame the window manager has said it draws, without asking or
// waiting; empty where it has said nothing yet, or nothing sensible.
std::optional<QMargins> frameExtentsNow(QWidget& window);

// Listens for the window manager's word on the frame of `window` in the
// window's own events (the X server tells of every change of the frame
// property), so that waiting for it asks nothing of the server. `said`
// runs on the GUI thread, from the event loop, each time the frame is set
// or changed. Listening ends with the returned object; null where no such
// events come.
std::unique_ptr<QObject> listenForFrameExtents(QWidget& window, std::function<void()> said);

// Whether a window manager runs that says it answers the frame request, so
// that an answer may still come.
bool frameMayComeLater(QWidget& window);

// A frame a window manager could really draw: no side negative or wider
// than kWidestFrameSide. Anything else is treated as no frame.
inline constexpr int kWidestFrameSide = 256;
inline bool isPlausibleFrame(const QMargins& frame)
{
    for (const int side : {frame.left(), frame.top(), frame.right(), frame.bottom()})
        if (side < 0 || side > kWidestFrameSide)
            return false;
    return true;
}

} // namespace somnolux::window
