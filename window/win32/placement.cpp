// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/placement.h"

#include "app/placement.h"

#include <vector>

namespace somnolux::win32 {
namespace {

app::Rect toRect(const RECT& r)
{
    // System edges become corner and size: left 100 and right 1380 give width 1280.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

struct Monitors {
    std::vector<app::Monitor> all;
    std::size_t primary = 0;
};

// Called once per monitor with `list` carrying the Monitors object; the primary's index is taken
// before push_back, so it is the slot that monitor lands in. A monitor whose info cannot be read
// is skipped, and returning TRUE keeps the enumeration going.
BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    auto& monitors = *reinterpret_cast<Monitors*>(list);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            monitors.primary = monitors.all.size();
        monitors.all.push_back({toRect(info.rcMonitor), toRect(info.rcWork)});
    }
    return TRUE;
}

} // namespace

POINT centredClientPosition(app::Size client, const app::Margins& frame)
{
    Monitors monitors;
    EnumDisplayMonitors(nullptr, nullptr, &addMonitor, reinterpret_cast<LPARAM>(&monitors));
    const auto chosen = app::monitorForNewWindow(monitors.all, monitors.primary, [] {
        POINT pointer{0, 0};
        // If the cursor position cannot be read, the pointer stays at (0, 0).
        GetCursorPos(&pointer);
        return app::Point{pointer.x, pointer.y};
    });
    // With no monitor chosen, the client area goes to the screen origin.
    if (!chosen)
        return POINT{0, 0};
    const app::Monitor& monitor = monitors.all[*chosen];
    const app::Point at =
        app::centredClientPosition(monitor.geometry, monitor.available, client, frame);
    return POINT{at.x, at.y};
}

} // namespace somnolux::win32
