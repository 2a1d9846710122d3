// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dispatcher.h"
#include "app/exercise_timers.h"
#include "engine/control_model.h"
#include "engine/handler_names.h"
#include "engine/handlers.h"
#include "engine/unit_variables.h"
#include "window/qt/control_binding.h"
#include "window/qt/logging_diagnostics.h"
#include "window/qt/qt_error_box_and_exit.h"
#include "window/qt/ui/ui_form1.h"
#include "window/x11/drawing/server_drawing.h"

#include <QWidget>
#include <memory>
#include <string_view>

namespace somnolux::window {

// Form1: the one window. It is built from the form description and binds
// the control model and the events to the form's handlers; the dispatcher
// runs each handler the way a desktop program does (app/dispatcher.h), with
// a message box for an error and the end of the event loop for the halt.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    using ErrorReporter = QtErrorBoxAndExit::ErrorReporter;

    explicit MainWindow(UnitVariables& unit, QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui::Form1& ui() { return ui_; }
    ControlModel& controls() { return controls_; }
    app::ExerciseTimers& timers() { return timers_; }

    app::Dispatcher& dispatcher() { return dispatcher_; }
    // Errors go to the reporter instead of a message box.
    void setErrorReporter(ErrorReporter reporter)
    {
        errorBoxAndExit_.setErrorReporter(std::move(reporter));
    }

    // The phrases and pictures drawn from the display server once the
    // exercise starts; null where Qt paints them all along.
    ServerDrawing* serverDrawing() { return serverDrawing_.get(); }

    // Centred with its frame on the desktop (on one monitor of several), as
    // at the first showing.
    void centreOnDesktop();

    // Runs the handler of that name as if its event had fired (tests and
    // tools use it; the window itself binds events in the form description).
    void invoke(std::string_view handlerName, const QObject* sender = nullptr);

    bool isHalted() const { return dispatcher_.isHalted(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindButtons();
    void showPictures();
    void applyTextMargins();
    void focusFirst();
    // The form's widget of that name and class; std::logic_error when the
    // form description has none.
    template <typename Widget> Widget& formChild(std::string_view name);

    Ui::Form1 ui_;
    ControlModel controls_;
    TForm1 form_;
    app::ExerciseTimers timers_;
    // The binding of controls_; the two live and die together.
    ControlBinding binding_;
    QtErrorBoxAndExit errorBoxAndExit_;
    LoggingDiagnostics diagnostics_;
    app::Dispatcher dispatcher_;
    // Follows controls_, and goes before it.
    std::unique_ptr<ServerDrawing> serverDrawing_;
};

} // namespace somnolux::window
