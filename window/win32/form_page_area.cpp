// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page area of the tab control, as the system lays it out: the pages
// cover it and keep its frame line in sight, and their controls stand on it
// as app/page_fit.h says.
#include "window/win32/main_window.h"

#include <commctrl.h>

namespace somnolux::win32 {

void MainWindow::fitPageArea(const Control& pageControl)
{
    HWND tabs = pageControl.window;
    const RECT place = scaledRect(pageControl.row->rect);
    SetWindowPos(tabs, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The tab row as high as the form has it, whatever the font. The tabs
    // stand a little below the control's top edge (the chosen one grows
    // into that strip), so the row ends that much below the tabs' height.
    const int row = scaled(app::form1Geometry().tabRowHeight);
    SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, row));
    RECT tab{};
    if (SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab)) != 0 &&
        tab.top > 0 && tab.top < row)
        SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, row - tab.top));
    RECT area;
    GetClientRect(tabs, &area);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    pageArea_ = area;
}

RECT MainWindow::designedPageArea() const
{
    // Scaled as one rectangle in the form, as the tab control is, so that
    // the controls on it land on the same pixels at every density.
    const app::Rect& tabs = pageControl_->row->rect;
    app::Rect page = app::form1Geometry().page;
    page.x += tabs.x;
    page.y += tabs.y;
    RECT area = scaledRect(page);
    const RECT tabsPlace = scaledRect(tabs);
    OffsetRect(&area, -tabsPlace.left, -tabsPlace.top);
    return area;
}

RECT MainWindow::pageArea() const
{
    return pageArea_.value_or(designedPageArea());
}

} // namespace somnolux::win32
