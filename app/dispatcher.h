// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"
#include "app/error_box_and_exit.h"
#include "engine/handler_names.h"
#include "engine/handlers.h"

#include <functional>
#include <string_view>
#include <vector>

namespace somnolux::app {

// Told when a handler starts and ends (the timing harness measures ticks
// with it). Observers must not throw.
class HandlerObserver {
public:
    virtual void handlerStarted(TForm1::Sender sender) = 0;
    virtual void handlerFinished(TForm1::Sender sender) = 0;

protected:
    ~HandlerObserver() = default;
};

// What a button's click depends on besides the button itself.
struct ButtonState {
    bool visible = false;
    bool enabled = false;
};

// Runs the form's handlers the way a desktop program does. An error ends
// only the handler that raised it and is shown in an error box, one box at
// a time. The halt stops the timers and ends the event loop with its exit
// code, and after it nothing more is dispatched; the same holds once the
// window closes.
class Dispatcher {
public:
    using Sender = TForm1::Sender;
    // Stops every form timer at once; the front end's timer table does it.
    using StopTimers = std::function<void()>;

    Dispatcher(TForm1& form, ErrorBoxAndExit& errorBoxAndExit, Diagnostics& diagnostics,
               StopTimers stopTimers)
        : form_(form), errorBoxAndExit_(errorBoxAndExit), diagnostics_(diagnostics),
          stopTimers_(std::move(stopTimers))
    {
    }
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Runs the handler as its event fired from `sender`.
    void dispatch(Handler handler, Sender sender);

    // A click on a button: only a button the user can reach raises it.
    void click(Handler handler, Sender button, ButtonState state);

    // Runs the handler of that name; throws std::invalid_argument when the
    // form has none.
    void invoke(std::string_view handlerName, Sender sender);

    // Each observer is added once and hears every later handler; the list
    // cannot change while a handler runs (std::logic_error).
    void addHandlerObserver(HandlerObserver& observer);
    void removeHandlerObserver(HandlerObserver& observer);

    // The window is closing: the timers stop and no event is handled any
    // more, while the toolkit ends the event loop by itself.
    void close();

    bool isHalted() const { return halted_; }
    // Whether events are still handled: neither halted nor closed.
    bool isOpen() const { return !halted_ && !closed_; }

private:
    void showError(std::string_view message);
    void halt(int exitCode);

    TForm1& form_;
    ErrorBoxAndExit& errorBoxAndExit_;
    Diagnostics& diagnostics_;
    StopTimers stopTimers_;
    std::vector<HandlerObserver*> observers_;
    int dispatching_ = 0; // handlers running, nested through an error box
    bool showingError_ = false;
    bool halted_ = false;
    bool closed_ = false;
};

} // namespace somnolux::app
