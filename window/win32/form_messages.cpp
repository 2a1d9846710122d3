// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window procedures of the form, its containers and the tab row: what
// each message does, the form answering for the controls inside.
#include "window/win32/colour_ref.h"
#include "window/win32/main_window.h"

#include <algorithm>
#include <commctrl.h>
#include <functional>
#include <memory>

namespace somnolux::win32 {

LRESULT CALLBACK MainWindow::formProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->controls_.empty() || self->controls_.front().window != window)
        return DefWindowProcW(window, message, w, l);
    return self->handleFormMessage(message, w, l);
}

LRESULT MainWindow::handleFormMessage(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(w) == BN_CLICKED && l != 0)
            clicked(reinterpret_cast<HWND>(l));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(l);
        if (header->hwndFrom == pageControl_->window && header->code == TCN_SELCHANGE)
            showPage(static_cast<int>(SendMessageW(pageControl_->window, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return controlColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(window(), &r);
        FillRect(reinterpret_cast<HDC>(w), &r, brushFor(backgroundOf(controls_.front())));
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE)
            focusBeforeDeactivation_ = GetFocus();
        else if (HIWORD(w) == 0)
            restoreFocus();
        return 0;
    case WM_DPICHANGED:
        changeDpi(HIWORD(w), reinterpret_cast<const RECT*>(l));
        return 0;
    case WM_TIMER:
        if (w == kModalTickTimer)
            tickWhileModal();
        return 0;
    case kRunLaterMessage: {
        const std::unique_ptr<std::function<void()>> task(
            reinterpret_cast<std::function<void()>*>(l));
        (*task)();
        return 0;
    }
    case WM_CLOSE:
        // No question asked: the window goes, and the program with it.
        DestroyWindow(window());
        return 0;
    case WM_DESTROY:
        dispatcher_.close();
        PostQuitMessage(exitCode_);
        return 0;
    default:
        return DefWindowProcW(window(), message, w, l);
    }
}

void MainWindow::moveFocusInTabOrder(WPARAM w, LPARAM l)
{
    // wParam is the window itself when lParam says so, else whether to go
    // back rather than on.
    HWND next = LOWORD(l) != 0 ? reinterpret_cast<HWND>(w)
                               : GetNextDlgTabItem(window(), GetFocus(), w != 0 ? TRUE : FALSE);
    if (next != nullptr)
        SetFocus(next);
}

LRESULT MainWindow::controlColour(HDC dc, HWND child)
{
    // Buttons and memos stand on their parent's colour; a memo's text area
    // has its own.
    const Control* c = controlOfWindow(child);
    const Colour back = c != nullptr ? backgroundOf(*c) : clCream;
    SetBkColor(dc, colourRef(back));
    SetTextColor(dc,
                 c != nullptr && c->fontColour ? *c->fontColour : GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(brushFor(back));
}

LRESULT CALLBACK MainWindow::tabRowProcedure(HWND window, UINT message, WPARAM w, LPARAM l,
                                             UINT_PTR, DWORD_PTR form)
{
    auto* self = reinterpret_cast<MainWindow*>(form);
    const HBRUSH brush = self->brushFor(self->backgroundOf(*self->pageControl_));
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(window, &r);
        FillRect(reinterpret_cast<HDC>(w), &r, brush);
        return 1;
    }
    if (message == WM_PAINT) {
        // The system's tabs and frame, and inside the frame the pages'
        // colour right up to its line, as around the page itself.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        DefSubclassProc(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        RECT inside;
        GetClientRect(window, &inside);
        SendMessageW(window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
        // The frame is one line, at the control's left edge; between it and
        // the page lies the same margin on every side.
        const int margin = inside.left - 1;
        InflateRect(&inside, margin, margin);
        // At the top the frame's line runs just below the tabs.
        RECT tab{};
        if (SendMessageW(window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab)))
            inside.top = std::max(inside.top, tab.bottom + 1);
        FillRect(dc, &inside, brush);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &MainWindow::tabRowProcedure, 0);
    return DefSubclassProc(window, message, w, l);
}

LRESULT CALLBACK MainWindow::containerProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetPropW(window, L"SomnoluxForm", create->lpCreateParams);
    }
    auto* self = reinterpret_cast<MainWindow*>(GetPropW(window, L"SomnoluxForm"));
    auto* c = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY)
        RemovePropW(window, L"SomnoluxForm");
    if (self == nullptr || c == nullptr)
        return DefWindowProcW(window, message, w, l);
    return self->handleContainerMessage(*c, message, w, l);
}

LRESULT MainWindow::handleContainerMessage(Control& container, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(container.window, &paint);
        paintContainer(container, dc, paint.rcPaint);
        EndPaint(container.window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        // The controls inside report to their container; the form answers.
        return handleFormMessage(message, w, l);
    case WM_NEXTDLGCTL:
        // A text hands Tab and Shift+Tab on to its parent, as in a dialog:
        // the focus goes on in the form's tab order.
        moveFocusInTabOrder(w, l);
        return 0;
    case WM_CLOSE:
        // A text posts this for Escape, as in a dialog; a page or group
        // lives as long as the form.
        return 0;
    default:
        return DefWindowProcW(container.window, message, w, l);
    }
}

} // namespace somnolux::win32
