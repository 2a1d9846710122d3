// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The control model's changes reach the control of the same name at the
// moment of the write; what changed is repainted once the handler has
// returned and the message loop paints.
#include "win32/main_window.h"
#include "win32/text.h"

#include <stdexcept>
#include <string>

namespace somnolux::win32 {
namespace {

void showCaption(Control& c, const std::string& caption)
{
    c.text = widen(caption);
    if (c.window != nullptr)
        SetWindowTextW(c.window, c.text.c_str());
}

consteval int timerNumber(ControlModel::Timer ControlModel::*settings)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i)
        if (kTimerTable[i].settings == settings)
            return static_cast<int>(i) + 1;
    throw std::logic_error("a timer of the control model is missing from the timer table");
}

} // namespace

void MainWindow::propertyChanged(PropertyId id)
{
    const ControlModel& m = model_;
    // Each type of value reaches its control one way: text is the caption,
    // a colour the font colour, a flag the visibility.
    const auto show = [this](Control& c, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
            showCaption(c, value);
        } else if constexpr (std::is_same_v<Value, Colour>) {
            c.fontColour = RGB(value.red, value.green, value.blue);
        } else {
            static_assert(std::is_same_v<Value, bool>);
            c.visible = value;
            if (c.window != nullptr) {
                if (!value)
                    moveFocusOutOf(c);
                ShowWindow(c.window, value ? SW_SHOWNA : SW_HIDE);
            }
        }
        repaint(c);
    };
    switch (id) {
#define SOMNOLUX_SHOW_ON_CONTROL(id, name, property, initial)                                      \
    case PropertyId::id:                                                                           \
        show(control(#name), m.name.property.value());                                             \
        break;
#define SOMNOLUX_APPLY_TO_TIMER(id, name, property, initial)                                       \
    case PropertyId::id:                                                                           \
        timers_.apply(timerNumber(&ControlModel::name), m.name.Enabled, m.name.Interval);          \
        break;
        SOMNOLUX_WIDGET_PROPERTIES(SOMNOLUX_SHOW_ON_CONTROL)
        SOMNOLUX_TIMER_PROPERTIES(SOMNOLUX_APPLY_TO_TIMER)
#undef SOMNOLUX_SHOW_ON_CONTROL
#undef SOMNOLUX_APPLY_TO_TIMER
    }
}

} // namespace somnolux::win32
