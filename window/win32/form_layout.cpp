// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where every window of the form stands, and its font, at the window's
// density: the form's pixels are at 96 dots per inch, and at any other
// density the whole form scales in proportion.
#include "app/page_fit.h"
#include "window/win32/main_window.h"
#include "window/win32/placement.h"
#include "window/win32/program_icon.h"
#include "window/win32/rect_conversion.h"
#include "window/win32/text.h"

#include <commctrl.h>
#include <cstdlib>

namespace somnolux::win32 {

int MainWindow::scaled(int value) const
{
    return MulDiv(value, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

RECT MainWindow::scaledRect(const app::Rect& rect) const
{
    return RECT{scaled(rect.x), scaled(rect.y), scaled(rect.x + rect.width),
                scaled(rect.y + rect.height)};
}

RECT MainWindow::windowRectOf(const Control& c) const
{
    if (c.row->kind == app::ControlKind::TabSheet) {
        // A page is a sibling of its tab control, over its display area.
        RECT page = pageArea();
        const RECT tabs = scaledRect(c.parent->row->rect);
        OffsetRect(&page, tabs.left, tabs.top);
        return page;
    }
    if (c.parent != nullptr && c.parent->row->kind == app::ControlKind::TabSheet) {
        // Where the page is not the designed size, the phrase labels keep
        // their centres' place in proportion; the rest keep their places.
        const app::Rect designed = rectOf(designedPageArea());
        const app::Rect real = rectOf(pageArea());
        return rectOf(app::placeOnPage({designed.width, designed.height}, {real.width, real.height},
                                       rectOf(scaledRect(c.row->rect)), c.row->anchored));
    }
    return scaledRect(c.row->rect);
}

HFONT MainWindow::fontFor(const app::Font& font)
{
    const int height = scaled(std::abs(font.pixelHeight));
    const auto key = std::make_tuple(std::string(font.family), height, font.bold, font.italic);
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    // A negative height asks for the character height without the internal
    // leading, as the form gives it.
    HFONT created =
        CreateFontW(-height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic ? TRUE : FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, widen(font.family).c_str());
    fonts_.emplace(key, created);
    return created;
}

void MainWindow::applyFonts()
{
    for (const Control& c : controls_)
        if (c.window != nullptr)
            SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(c.row->font)),
                         FALSE);
}

void MainWindow::layout()
{
    for (const Control& c : controls_) {
        if (c.window == nullptr)
            continue;
        if (c.row->kind == app::ControlKind::Form) {
            RECT outer{0, 0, scaled(c.row->rect.width), scaled(c.row->rect.height)};
            AdjustWindowRectExForDpi(&outer, GetWindowLongW(c.window, GWL_STYLE), FALSE,
                                     GetWindowLongW(c.window, GWL_EXSTYLE), dpi_);
            SetWindowPos(c.window, nullptr, 0, 0, outer.right - outer.left,
                         outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        if (c.row->kind == app::ControlKind::PageControl)
            fitPageArea(c); // before the pages, which stand on its display area
        const RECT r = windowRectOf(c);
        SetWindowPos(c.window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.row->textMargin)
            SendMessageW(c.window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(scaled(*c.row->textMargin), scaled(*c.row->textMargin)));
    }
}

void MainWindow::changeDpi(UINT dpi, const RECT* suggested)
{
    dpi_ = dpi;
    auto oldFonts = std::move(fonts_);
    fonts_.clear();
    applyFonts();
    layout();
    for (auto& [key, font] : oldFonts)
        DeleteObject(font);
    if (suggested != nullptr)
        SetWindowPos(window(), nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    for (HICON* icon : {&icon_, &smallIcon_}) {
        HICON old = *icon;
        *icon = createProgramIcon(
            GetSystemMetricsForDpi(icon == &icon_ ? SM_CXICON : SM_CXSMICON, dpi_));
        SendMessageW(window(), WM_SETICON, icon == &icon_ ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(*icon));
        if (old != nullptr)
            DestroyIcon(old);
    }
    RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::fitClientArea()
{
    // The suggested rectangle holds the frame at the new density; where the
    // system draws the frame at another (Wine keeps its own), the client
    // area would come out too large or too small. The form's size is what
    // counts: the frame is taken as it really is.
    const app::Rect& form = controls_.front().row->rect;
    RECT client;
    GetClientRect(window(), &client);
    const int dx = scaled(form.width) - client.right;
    const int dy = scaled(form.height) - client.bottom;
    if (dx == 0 && dy == 0)
        return;
    RECT outer;
    GetWindowRect(window(), &outer);
    SetWindowPos(window(), nullptr, 0, 0, outer.right - outer.left + dx,
                 outer.bottom - outer.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::centreOnDesktop()
{
    RECT outer;
    GetWindowRect(window(), &outer);
    RECT client;
    GetClientRect(window(), &client);
    POINT origin{0, 0};
    ClientToScreen(window(), &origin);
    const app::Margins frame{origin.x - outer.left, origin.y - outer.top,
                             outer.right - origin.x - client.right,
                             outer.bottom - origin.y - client.bottom};
    const POINT at = centredClientPosition(app::Size{client.right, client.bottom}, frame);
    SetWindowPos(window(), nullptr, at.x - frame.left, at.y - frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace somnolux::win32
