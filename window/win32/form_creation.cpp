// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form's windows made from the form table: one window per windowed
// control, each with the styles its row asks for, stacked in tab order.
#include "assets/stimulus_pictures.h"
#include "window/win32/colour_ref.h"
#include "window/win32/main_window.h"
#include "window/win32/program_icon.h"
#include "window/win32/text.h"
#include "window/win32/window_classes.h"

#include <algorithm>
#include <climits>
#include <commctrl.h>
#include <map>
#include <stdexcept>
#include <string>

namespace somnolux::win32 {
namespace {

// A thin frame with a title bar, the system menu and close; the rest as
// the form says (this form: minimise, no maximise, no sizing, topmost).
DWORD formStyle(const app::FormWindow& form)
{
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
           (form.minimizeButton ? WS_MINIMIZEBOX : 0) | (form.maximizeButton ? WS_MAXIMIZEBOX : 0) |
           (form.resizable ? WS_THICKFRAME : 0);
}

DWORD formExStyle(const app::FormWindow& form)
{
    return WS_EX_CONTROLPARENT | (form.stayOnTop ? WS_EX_TOPMOST : 0);
}

// A memo's border is the system's own.
DWORD bevelExStyle(app::Bevel bevel)
{
    switch (bevel) {
    case app::Bevel::Sunken:
        return WS_EX_CLIENTEDGE;
    case app::Bevel::Raised:
        return WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    case app::Bevel::None:
        break;
    }
    return 0;
}

DWORD memoStyle(const app::ControlDescription& row)
{
    DWORD style = ES_MULTILINE | ES_LEFT;
    if (row.readOnly)
        style |= ES_READONLY;
    // Without a horizontal scroll the lines wrap at the memo's edge.
    if (!row.wordWrap)
        style |= ES_AUTOHSCROLL;
    if (!row.hideSelection)
        style |= ES_NOHIDESEL;
    if (row.scrollBars == app::ScrollBars::Vertical || row.scrollBars == app::ScrollBars::Both)
        style |= WS_VSCROLL;
    if (row.scrollBars == app::ScrollBars::Horizontal || row.scrollBars == app::ScrollBars::Both)
        style |= WS_HSCROLL;
    return style;
}

// A static text draws its caption from the top, on the colour its parent
// gives it; "&" is a character, not a mnemonic.
DWORD staticStyle(const app::ControlDescription& row)
{
    DWORD style = SS_NOPREFIX;
    switch (row.alignment) {
    case app::Alignment::Left:
        style |= row.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
        break;
    case app::Alignment::Centre:
        style |= SS_CENTER;
        break;
    case app::Alignment::Right:
        style |= SS_RIGHT;
        break;
    }
    return style;
}

} // namespace

void MainWindow::createControls()
{
    const auto rows = app::form1Controls();
    if (rows.empty() || rows.front().kind != app::ControlKind::Form)
        throw std::logic_error("the form table does not start with the form");
    controls_.reserve(rows.size());
    for (const app::ControlDescription& row : rows) {
        Control c;
        c.row = &row;
        if (!row.parent.empty())
            c.parent = &control(row.parent);
        c.text = widen(row.caption);
        if (row.fontColour)
            c.fontColour = colourRef(*row.fontColour);
        c.visible = row.visible;
        if (row.picture != 0) {
            std::unique_ptr<PictureDib>& dib = pictures_[row.picture];
            if (!dib)
                dib = std::make_unique<PictureDib>(assets::stimulusPicture(row.picture));
            c.picture = dib.get();
        }
        controls_.push_back(std::move(c));
    }

    for (Control& c : controls_)
        if (!c.isPainted())
            createWindowOf(c);
    orderForTabbing();

    dpi_ = GetDpiForWindow(window());
    if (dpi_ == 0)
        dpi_ = USER_DEFAULT_SCREEN_DPI;
    applyFonts();
    layout();
    icon_ = createProgramIcon(GetSystemMetricsForDpi(SM_CXICON, dpi_));
    smallIcon_ = createProgramIcon(GetSystemMetricsForDpi(SM_CXSMICON, dpi_));
    SendMessageW(window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    showPage(0);
}

void MainWindow::createWindowOf(Control& c)
{
    const app::ControlDescription& row = *c.row;
    const std::wstring text = widen(row.caption);
    const DWORD visible = row.visible ? WS_VISIBLE : 0;
    const DWORD disabled = row.enabled ? 0 : WS_DISABLED;
    const DWORD tabStop = row.tabStop ? WS_TABSTOP : 0;
    // Pages lie over the tab control's display area as its siblings, so
    // that the dialog keys walk into the visible page.
    HWND parent = nullptr;
    if (c.parent != nullptr)
        parent = c.parent->row->kind == app::ControlKind::PageControl ? c.parent->parent->window
                                                                      : c.parent->window;
    auto create = [&](DWORD exStyle, const wchar_t* className, DWORD style) {
        return CreateWindowExW(exStyle, className, text.c_str(), style, 0, 0, 0, 0, parent, nullptr,
                               instance_, this);
    };
    switch (row.kind) {
    case app::ControlKind::Form:
        c.window =
            create(formExStyle(app::form1Window()), kFormClass, formStyle(app::form1Window()));
        break;
    case app::ControlKind::PageControl:
        c.window =
            create(0, WC_TABCONTROLW, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | tabStop | disabled);
        pageControl_ = &c;
        // The strip beside the tabs is the form's colour, as the pages are.
        SetWindowSubclass(c.window, &MainWindow::tabRowProcedure, 0,
                          reinterpret_cast<DWORD_PTR>(this));
        break;
    case app::ControlKind::TabSheet: {
        c.window = create(WS_EX_CONTROLPARENT, kContainerClass,
                          WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        std::wstring caption = text;
        item.pszText = caption.data();
        SendMessageW(pageControl_->window, TCM_INSERTITEMW, pages_.size(),
                     reinterpret_cast<LPARAM>(&item));
        pages_.push_back(&c);
        break;
    }
    case app::ControlKind::Panel:
    case app::ControlKind::GroupBox:
        c.window = create(WS_EX_CONTROLPARENT, kContainerClass,
                          WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | visible | disabled);
        break;
    case app::ControlKind::Button:
        c.window = create(0, L"BUTTON",
                          WS_CHILD | (row.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | tabStop |
                              visible | disabled);
        break;
    case app::ControlKind::Memo: {
        std::wstring lines;
        for (wchar_t ch : text) {
            if (ch == L'\n')
                lines += L'\r';
            lines += ch;
        }
        c.window = CreateWindowExW(bevelExStyle(row.bevel), L"EDIT", lines.c_str(),
                                   WS_CHILD | memoStyle(row) | tabStop | visible | disabled, 0, 0,
                                   0, 0, parent, nullptr, instance_, this);
        break;
    }
    case app::ControlKind::Label:
        // A static text: read from outside the program, never focused.
        c.window = create(0, L"STATIC", WS_CHILD | staticStyle(row) | visible | disabled);
        break;
    case app::ControlKind::Image:
        return;
    }
    if (c.window == nullptr)
        throw std::runtime_error("the system could not create the window of " +
                                 std::string(row.name));
    // A container's procedure finds its control here; the form's holds the
    // form itself from its first message on.
    if (row.kind != app::ControlKind::Form &&
        GetClassLongPtrW(c.window, GCW_ATOM) == containerClassAtom())
        SetWindowLongPtrW(c.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
}

void MainWindow::orderForTabbing()
{
    // Among siblings the dialog keys follow the windows' order from the
    // top: put them in their tab order, the ones that take no focus last.
    std::map<HWND, std::vector<Control*>> siblings;
    for (Control& c : controls_)
        if (c.window != nullptr && c.parent != nullptr)
            siblings[GetParent(c.window)].push_back(&c);
    for (auto& [parent, children] : siblings) {
        std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
            const int ta = a->row->tabOrder < 0 ? INT_MAX : a->row->tabOrder;
            const int tb = b->row->tabOrder < 0 ? INT_MAX : b->row->tabOrder;
            return ta < tb;
        });
        // The pages cover the tab control's display area, so they stand
        // above it; from the tab row, Tab goes into the page and back.
        std::stable_partition(children.begin(), children.end(), [](const Control* c) {
            return c->row->kind == app::ControlKind::TabSheet;
        });
        HWND after = HWND_TOP;
        for (Control* c : children) {
            SetWindowPos(c->window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = c->window;
        }
    }
}

} // namespace somnolux::win32
