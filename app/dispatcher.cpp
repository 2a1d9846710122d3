// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dispatcher.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace somnolux::app {

void Dispatcher::dispatch(Handler handler, Sender sender)
{
    if (!isOpen())
        return;
    // Observers are told in place, every tick, without a copy of the list:
    // the list may not change while they hear (see addHandlerObserver). A
    // handler's error box runs the event loop, so dispatches may nest.
    struct Running {
        int& count;
        explicit Running(int& c) : count(++c) {}
        ~Running() { --count; }
    } running(dispatching_);
    for (HandlerObserver* observer : observers_)
        observer->handlerStarted(sender);
    try {
        (form_.*handler)(sender);
    } catch (const ProcessHalt& stop) {
        halt(stop.exitCode);
    } catch (const std::exception& error) {
        showError(error.what());
    }
    for (HandlerObserver* observer : observers_)
        observer->handlerFinished(sender);
}

void Dispatcher::click(Handler handler, Sender button, ButtonState state)
{
    if (state.visible && state.enabled)
        dispatch(handler, button);
}

void Dispatcher::invoke(std::string_view handlerName, Sender sender)
{
    const Handler handler = handlerNamed(handlerName);
    if (handler == nullptr)
        throw std::invalid_argument("the form has no handler " + std::string(handlerName));
    dispatch(handler, sender);
}

void Dispatcher::addHandlerObserver(HandlerObserver& observer)
{
    if (dispatching_ > 0)
        throw std::logic_error("observers cannot change while a handler runs");
    if (std::find(observers_.begin(), observers_.end(), &observer) != observers_.end())
        throw std::logic_error("the observer already hears the dispatcher");
    observers_.push_back(&observer);
}

void Dispatcher::removeHandlerObserver(HandlerObserver& observer)
{
    if (dispatching_ > 0)
        throw std::logic_error("observers cannot change while a handler runs");
    std::erase(observers_, &observer);
}

void Dispatcher::showError(std::string_view message)
{
    // Timers keep ticking while the box is open; a second box on top of the
    // first would pile up one per tick, so later errors are only reported.
    if (showingError_) {
        diagnostics_.report(DiagnosticTopic::Errors, message);
        return;
    }
    struct Showing {
        bool& flag;
        explicit Showing(bool& f) : flag(f) { flag = true; }
        ~Showing() { flag = false; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;
    } showing(showingError_);
    errorBoxAndExit_.showError(message);
}

void Dispatcher::halt(int exitCode)
{
    // Nothing is handled after the halt: the timers stop, every dispatch is
    // refused, and the event loop returns to main, which cleans up.
    halted_ = true;
    if (stopTimers_)
        stopTimers_();
    errorBoxAndExit_.quit(exitCode);
}

void Dispatcher::close()
{
    closed_ = true;
    if (stopTimers_)
        stopTimers_();
}

} // namespace somnolux::app
