// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/placement.h"

namespace somnolux::win32 {

POINT centredClientPosition(int clientWidth, int clientHeight, const Frame& frame)
{
    POINT pointer{0, 0};
    GetCursorPos(&pointer);
    // With one monitor the pointer is not consulted: the point (0,0) lies on the primary monitor,
    // so that monitor is taken.
    const bool several = GetSystemMetrics(SM_CMONITORS) > 1;
    HMONITOR monitor = several ? MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY)
                               : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT desktop = info.rcMonitor;
    const RECT usable = info.rcWork;

    const int width = clientWidth + frame.left + frame.right;
    const int height = clientHeight + frame.top + frame.bottom;
    // The window is centred on the whole monitor, not the work area. A monitor 1920 wide at 0 and
    // a window 800 wide give left = 560.
    int left = desktop.left + (desktop.right - desktop.left - width) / 2;
    int top = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    // Only a window wider than the work area moves sideways: its right edge is put on the work
    // area's right edge.
    if (width > usable.right - usable.left)
        left = usable.right - width;
    if (top < usable.top)
        top = usable.top;
    // With a left frame of 10, an outer left of 560 puts the client at 570.
    return POINT{left + frame.left, top + frame.top};
}

} // namespace somnolux::win32
