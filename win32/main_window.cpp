// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/main_window.h"

#include "assets/stimulus_pictures.h"
#include "win32/program_icon.h"
#include "win32/text.h"
#include "win32/window_classes.h"

#include <algorithm>
#include <commctrl.h>
#include <exception>
#include <stdexcept>
#include <string>

namespace somnolux::win32 {
namespace {

constexpr COLORREF colourRef(Colour c)
{
    return RGB(c.red, c.green, c.blue);
}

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

// Posted to the form to run a task from the message loop.
constexpr UINT kRunLaterMessage = WM_APP + 1;
// Looks at the form's timers while an error box is open.
constexpr UINT_PTR kModalTickTimer = 1;

} // namespace

MainWindow::MainWindow(HINSTANCE instance, UnitVariables& unit)
    : instance_(instance), form_(unit, model_)
{
    registerWindowClasses(instance);
    const assets::IndexedPicture image1 = assets::drawImage1();
    picture1_ = std::make_unique<PictureDib>(image1);
    picture2_ = std::make_unique<PictureDib>(assets::deriveImage2(image1));
    createControls();

    const bool needsTimerPeriod =
        std::any_of(tickSources_.begin(), tickSources_.end(),
                    [](const WaitableTickSource* s) { return !s->isHighResolution(); });
    priority_ = std::make_unique<ExercisePriority>(needsTimerPeriod);
    timers_.addRunningListener([this](bool running) { priority_->follow(running); });
    // A tick's sender is its timer's tick source.
    for (std::size_t i = 0; i < app::kTimerTable.size(); ++i) {
        app::TickSource* source = &timers_.timer(static_cast<int>(i) + 1);
        const Handler handler = app::kTimerTable[i].onTimer;
        source->setOnTick([this, source, handler] { dispatch(handler, source); });
    }

    // Every bound property once from the model, so that the model is the
    // one source of what the controls start with.
    model_.setBinding(this);
    for (std::size_t id = 0; id < kPropertyCount; ++id)
        propertyChanged(static_cast<PropertyId>(id));
}

MainWindow::~MainWindow()
{
    model_.setBinding(nullptr);
    timers_.stopAll();
    if (IsWindow(window()))
        DestroyWindow(window());
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
    for (auto& [colour, brush] : brushes_)
        DeleteObject(brush);
    if (icon_ != nullptr)
        DestroyIcon(icon_);
    if (smallIcon_ != nullptr)
        DestroyIcon(smallIcon_);
}

HBRUSH MainWindow::brushFor(Colour colour)
{
    const COLORREF key = colourRef(colour);
    if (const auto found = brushes_.find(key); found != brushes_.end())
        return found->second;
    return brushes_.emplace(key, CreateSolidBrush(key)).first->second;
}

Control& MainWindow::control(std::string_view name)
{
    for (Control& c : controls_)
        if (c.row->name == name)
            return c;
    throw std::logic_error("the form has no control " + std::string(name));
}

Control* MainWindow::controlOfWindow(HWND window)
{
    for (Control& c : controls_)
        if (c.window == window && window != nullptr)
            return &c;
    return nullptr;
}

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
        if (row.picture == 1)
            c.picture = picture1_.get();
        else if (row.picture == 2)
            c.picture = picture2_.get();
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

void MainWindow::show()
{
    centreOnDesktop();
    ShowWindow(window(), SW_SHOWNORMAL);
    UpdateWindow(window());
    SetForegroundWindow(window());
    SetFocus(pageControl_->window);
}

void MainWindow::showPage(int index)
{
    for (std::size_t i = 0; i < pages_.size(); ++i)
        ShowWindow(pages_[i]->window, static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
    SendMessageW(pageControl_->window, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void MainWindow::invoke(std::string_view handlerName)
{
    dispatcher_.invoke(handlerName, nullptr);
}

void MainWindow::invokeLater(std::string_view handlerName)
{
    const Handler handler = handlerNamed(handlerName);
    if (handler == nullptr)
        throw std::invalid_argument("the form has no handler " + std::string(handlerName));
    runLater([this, handler] { dispatch(handler, nullptr); });
}

void MainWindow::runLater(std::function<void()> task)
{
    auto posted = std::make_unique<std::function<void()>>(std::move(task));
    if (PostMessageW(window(), kRunLaterMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
        posted.release(); // the message owns it now
}

void MainWindow::clicked(HWND button)
{
    Control* c = controlOfWindow(button);
    if (c == nullptr || c->row->onClick.empty() || closed_)
        return;
    const Handler handler = handlerNamed(c->row->onClick);
    if (handler == nullptr)
        throw std::logic_error("the form binds " + std::string(c->row->name) + " to " +
                               std::string(c->row->onClick) + ", which the form does not have");
    // Only a button the user can reach raises its click.
    dispatcher_.click(handler, c,
                      {IsWindowVisible(button) != FALSE, IsWindowEnabled(button) != FALSE});
}

void MainWindow::dispatch(Handler handler, const void* sender)
{
    if (!closed_)
        dispatcher_.dispatch(handler, sender);
}

void MainWindow::showError(std::string_view message)
{
    // The box runs a message loop of its own, which knows nothing of the
    // form's timers: a system timer looks at them meanwhile, so that the
    // exercise goes on while the box is open, as it does on other systems.
    SetTimer(window(), kModalTickTimer, USER_TIMER_MINIMUM, nullptr);
    MessageBoxW(window(), widen(message).c_str(), L"Somnolux", MB_OK | MB_ICONERROR);
    if (IsWindow(window()))
        KillTimer(window(), kModalTickTimer);
}

void MainWindow::tickWhileModal()
{
    for (WaitableTickSource* source : tickSources_)
        if (source->isRunning() && WaitForSingleObject(source->handle(), 0) == WAIT_OBJECT_0)
            source->expired();
}

void MainWindow::report(app::DiagnosticTopic topic, std::string_view message)
{
    const wchar_t* label = topic == app::DiagnosticTopic::Errors     ? L"error"
                           : topic == app::DiagnosticTopic::Realtime ? L"priority"
                                                                     : L"start-up";
    OutputDebugStringW(
        (L"Somnolux " + std::wstring(label) + L": " + widen(message) + L"\n").c_str());
}

void MainWindow::quit(int exitCode)
{
    // The dispatcher has stopped the timers and refuses every handler from
    // now on; the window goes and the message loop ends with the code.
    exitCode_ = exitCode;
    DestroyWindow(window());
}

void MainWindow::repaint(const Control& c)
{
    if (c.window != nullptr) {
        InvalidateRect(c.window, nullptr, FALSE);
        return;
    }
    const RECT r = scaledRect(c.row->rect);
    InvalidateRect(c.parent->window, &r, FALSE);
}

void MainWindow::moveFocusOutOf(const Control& c)
{
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == c.window || IsChild(c.window, focus)))
        SetFocus(pageControl_->window);
}

void MainWindow::restoreFocus()
{
    HWND target = focusBeforeDeactivation_;
    if (target == nullptr || !IsWindow(target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = pageControl_->window;
    SetFocus(target);
}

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
        closed_ = true;
        timers_.stopAll();
        PostQuitMessage(exitCode_);
        return 0;
    default:
        return DefWindowProcW(window(), message, w, l);
    }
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
    default:
        return DefWindowProcW(container.window, message, w, l);
    }
}

} // namespace somnolux::win32
