// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"
#include "app/dispatcher.h"
#include "app/error_box_and_exit.h"
#include "app/exercise_timers.h"
#include "app/form_table.h"
#include "app/keyboard_rules.h"
#include "app/realtime_policy.h"
#include "app/realtime_windows.h"
#include "engine/control_model.h"
#include "engine/handler_names.h"
#include "engine/handlers.h"
#include "engine/property.h"
#include "engine/unit_variables.h"
#include "window/win32/picture_dib.h"
#include "window/win32/waitable_tick_source.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include <windows.h>

namespace somnolux::win32 {

// One control of the form as it stands on screen. Windowed controls have a
// window of their own, the static texts among them; the other labels and
// the pictures are painted by the container that holds them, in the form's
// order, as the form's graphic controls are.
struct Control {
    const app::ControlDescription* row = nullptr;
    Control* parent = nullptr;
    HWND window = nullptr;
    // What a label or picture shows now; the binding writes it.
    std::wstring text;
    std::optional<COLORREF> fontColour;
    bool visible = true;
    const PictureDib* picture = nullptr;

    bool isPainted() const
    {
        return (row->kind == app::ControlKind::Label && !row->windowed) ||
               row->kind == app::ControlKind::Image;
    }
};

// Form1 on the plain Win32 API: the window built from the form table, the
// engine's control model bound to it, and each handler run the way the
// desktop program does it (an error ends only that handler and shows in a
// message box; the halt ends the message loop).
class MainWindow final : public app::ErrorBoxAndExit,
                         public app::Diagnostics,
                         private ChangeListener {
public:
    MainWindow(HINSTANCE instance, UnitVariables& unit);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND window() const { return controls_.front().window; }
    // Every control as it stands, in the form's order, the form first.
    const std::vector<Control>& controls() const { return controls_; }
    UINT dpi() const { return dpi_; }
    ControlModel& model() { return model_; }
    app::ExerciseTimers& timers() { return timers_; }
    // Runs every handler; the timing tools listen to it.
    app::Dispatcher& dispatcher() { return dispatcher_; }
    // The timers' waitable timers, which the message loop waits on.
    const std::vector<WaitableTickSource*>& tickSources() const { return tickSources_; }

    // Centred with its frame on the desktop, shown, activated, the focus
    // on the tab row.
    void show();

    // Runs the handler of that name as if its event had fired.
    void invoke(std::string_view handlerName);
    // The same, from the message loop once the messages now waiting are
    // handled.
    void invokeLater(std::string_view handlerName);

    // Runs `task` from the message loop once the messages now waiting are
    // handled.
    void runLater(std::function<void()> task);

    // The keyboard rules (app/keyboard_rules.h), then the dialog keys for
    // what they leave to the system. True when the message was handled.
    bool handleDialogKey(MSG& message);

    void showError(std::string_view message) override;
    void quit(int exitCode) override;
    // To the debugger's output, where a Windows program says what the user
    // need not see.
    void report(app::DiagnosticTopic topic, std::string_view message) override;

    static LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK containerProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK tabRowProcedure(HWND window, UINT message, WPARAM w, LPARAM l,
                                            UINT_PTR id, DWORD_PTR form);

private:
    // Posted to the form to run a task from the message loop.
    static constexpr UINT kRunLaterMessage = WM_APP + 1;
    // Looks at the form's timers while an error box is open.
    static constexpr UINT_PTR kModalTickTimer = 1;

    void propertyChanged(PropertyId id) override;
    // The property binding's toolkit side (app/property_binding.h).
    friend struct BindingToolkit;

    void createControls();
    void createWindowOf(Control& control);
    void orderForTabbing();
    void layout();
    void applyFonts();
    HFONT fontFor(const app::Font& font);
    RECT scaledRect(const app::Rect& rect) const;
    RECT windowRectOf(const Control& control) const;
    // The page area as the tab control lays it out (form_page_area.cpp).
    void fitPageArea(const Control& pageControl);
    RECT designedPageArea() const;
    RECT pageArea() const;
    int scaled(int value) const;

    LRESULT handleFormMessage(UINT message, WPARAM w, LPARAM l);
    LRESULT handleContainerMessage(Control& container, UINT message, WPARAM w, LPARAM l);
    void paintContainer(Control& container, HDC dc, const RECT& clientRect);
    void paintPaintedChildren(const Control& container, HDC dc);
    LRESULT controlColour(HDC dc, HWND child);
    Colour backgroundOf(const Control& c) const;
    HBRUSH brushFor(Colour colour);
    void clicked(HWND button);
    HWND defaultButton() const;
    app::FocusOn focusKind(HWND focus);
    void stepInGroup(HWND focus, app::KeyOutcome outcome);
    void turnPage(app::KeyOutcome outcome);
    void showPage(int index);
    void repaint(const Control& control);
    void moveFocusOutOf(const Control& control);
    void moveFocusInTabOrder(WPARAM w, LPARAM l);
    void restoreFocus();
    // The control the form table gives the first focus, where the focus
    // also goes when the control that had it is gone.
    HWND firstFocus();
    void changeDpi(UINT dpi, const RECT* suggested);
    void fitClientArea();
    void tickWhileModal();
    void centreOnDesktop();

    Control& control(std::string_view name);
    Control* controlOfWindow(HWND window);

    HINSTANCE instance_;
    ControlModel model_;
    TForm1 form_;
    // Filled by the timer table as it makes its sources, which it owns.
    std::vector<WaitableTickSource*> tickSources_;
    app::ExerciseTimers timers_{[this](std::string_view) {
        auto source = std::make_unique<WaitableTickSource>();
        tickSources_.push_back(source.get());
        return source;
    }};
    // Runs the handlers: one error box at a time, nothing after the halt.
    app::Dispatcher dispatcher_{form_, *this, *this, [this] { timers_.stopAll(); }};
    // Raised while an exercise runs; goes before the timers it follows.
    app::WindowsRealtime realtime_;
    app::RealtimePolicy priority_{realtime_, *this};
    std::vector<Control> controls_; // the form's order; the form itself first
    std::vector<Control*> pages_;
    Control* pageControl_ = nullptr;
    std::map<int, std::unique_ptr<PictureDib>> pictures_; // by the number the form gives
    // The tab control's display area in its own window, once laid out.
    std::optional<RECT> pageArea_;
    std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts_;
    std::map<COLORREF, HBRUSH> brushes_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    HWND focusBeforeDeactivation_ = nullptr;
    int exitCode_ = 0;
};

} // namespace somnolux::win32
