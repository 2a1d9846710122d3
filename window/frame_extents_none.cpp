// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where there is no X11 window manager to ask, the window is placed without
// its frame, as the platform's own placement does.
#include "window/frame_extents.h"

namespace somnolux::window {

std::optional<QMargins> frameExtentsBeforeShowing(QWidget&, std::chrono::milliseconds)
{
    return std::nullopt;
}

std::optional<QMargins> frameExtentsNow(QWidget&)
{
    return std::nullopt;
}

std::unique_ptr<QObject> listenForFrameExtents(QWidget&, std::function<void()>)
{
    return nullptr;
}

bool frameMayComeLater(QWidget&)
{
    return false;
}

} // namespace somnolux::window
