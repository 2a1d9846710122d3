// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form's life: made from its table and bound to the model, shown,
// running its handlers through the dispatcher, ended by the halt or close.
#include "window/win32/main_window.h"

#include "app/form_events.h"
#include "app/property_binding.h"
#include "window/win32/colour_ref.h"
#include "window/win32/text.h"
#include "window/win32/window_classes.h"

#include <commctrl.h>
#include <stdexcept>
#include <string>

namespace somnolux::win32 {

MainWindow::MainWindow(HINSTANCE instance, UnitVariables& unit)
    : instance_(instance), form_(unit, model_)
{
    registerWindowClasses(instance);
    createControls();

    priority_.follow(timers_, dispatcher_);
    app::bindTimerTicks(timers_, dispatcher_);
    app::bindModel(model_, *this);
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

void MainWindow::show()
{
    centreOnDesktop();
    ShowWindow(window(), SW_SHOWNORMAL);
    UpdateWindow(window());
    SetForegroundWindow(window());
    SetFocus(firstFocus());
}

HWND MainWindow::firstFocus()
{
    return control(app::form1Window().firstFocus).window;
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
    runLater([this, handler] { dispatcher_.dispatch(handler, nullptr); });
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
    const Handler handler = c != nullptr ? app::clickHandlerOf(*c->row) : nullptr;
    if (handler == nullptr)
        return;
    // Only a button the user can reach raises its click.
    dispatcher_.click(handler, c,
                      {IsWindowVisible(button) != FALSE, IsWindowEnabled(button) != FALSE});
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
    OutputDebugStringW(
        (widen(app::diagnosticTopicName(topic)) + L": " + widen(message) + L"\n").c_str());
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
    const RECT r = windowRectOf(c);
    InvalidateRect(c.parent->window, &r, FALSE);
}

void MainWindow::moveFocusOutOf(const Control& c)
{
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == c.window || IsChild(c.window, focus)))
        SetFocus(firstFocus());
}

void MainWindow::restoreFocus()
{
    HWND target = focusBeforeDeactivation_;
    if (target == nullptr || !IsWindow(target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = firstFocus();
    SetFocus(target);
}

} // namespace somnolux::win32
