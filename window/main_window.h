// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exercise_timers.h"
#include "engine/control_model.h"
#include "engine/handler_names.h"
#include "engine/handlers.h"
#include "engine/unit_variables.h"
#include "window/control_binding.h"
#include "window/ui/ui_form1.h"

#include <QWidget>
#include <functional>
#include <string_view>

namespace somnolux::window {

// Told when a handler starts and ends; used to measure ticks, costs nothing
// when unset.
class HandlerObserver {
public:
    virtual void handlerStarted(TForm1::Sender sender) = 0;
    virtual void handlerFinished(TForm1::Sender sender) = 0;

protected:
    ~HandlerObserver() = default;
};

// Form1: the one window. It is built from the form description, binds the
// control model and the events to the form's handlers, and runs each
// handler the way a desktop program does: an error ends only that handler
// and is shown in a message box; the halt ends the event loop.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit MainWindow(UnitVariables& unit, QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui::Form1& ui() { return ui_; }
    ControlModel& controls() { return controls_; }
    app::ExerciseTimers& timers() { return timers_; }

    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }
    void setHandlerObserver(HandlerObserver* observer) { observer_ = observer; }

    // Centred with its frame on the desktop (on one monitor of several), as
    // at the first showing.
    void centreOnDesktop();

    // Runs the handler of that name as if its event had fired (tests and
    // tools use it; the window itself binds events in the form description).
    void invoke(std::string_view handlerName, const QObject* sender = nullptr);

    bool isHalted() const { return halted_; }

private:
    void bindButtons();
    void bindTimers();
    void dispatch(Handler handler, TForm1::Sender sender);
    void showError(const QString& message);
    void halt(int exitCode);

    Ui::Form1 ui_;
    ControlModel controls_;
    TForm1 form_;
    app::ExerciseTimers timers_;
    // Listens to controls_; the two live and die together.
    ControlBinding binding_;
    ErrorReporter reportError_;
    HandlerObserver* observer_ = nullptr;
    bool showingError_ = false;
    bool halted_ = false;
};

} // namespace somnolux::window
