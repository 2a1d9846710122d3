// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/colour.h"
#include "engine/mode_captions.h"

#include <chrono>
#include <cstddef>
#include <initializer_list>

namespace somnolux {

using std::chrono::milliseconds;

// Every control property the handlers read or write, listed once. A row is
// X(id, control, property, initial): the property's PropertyId, the control
// it belongs to (the same name in the control model and on the form), the
// property's place in that control, and the value the form loads with.
//
// The id enum, the control model's initial values, the window's binding and
// the fuzz harness's value table are all expanded from these rows, so a new
// property is one row here plus its member in ControlModel.
//
// Properties of controls shown on the form.
#define SOMNOLUX_WIDGET_PROPERTIES(X)                                                              \
    X(Label1Caption, Label1, Caption, "")                                                          \
    X(Label1FontColor, Label1, Font.Color, clRed)                                                  \
    X(Label2Caption, Label2, Caption, "")                                                          \
    X(Label2FontColor, Label2, Font.Color, clBlue)                                                 \
    X(Label3Caption, Label3, Caption, "0")                                                         \
    X(Label5Caption, Label5, Caption, "0")                                                         \
    X(Image1Visible, Image1, Visible, false)                                                       \
    X(Image2Visible, Image2, Visible, false)                                                       \
    X(Panel1Visible, Panel1, Visible, true)                                                        \
    X(Button5Caption, Button5, Caption, kNormalSpeed)                                              \
    X(Button6Caption, Button6, Caption, kSync)                                                     \
    X(Button7Caption, Button7, Caption, kBlankForbid)

// Properties of the three timers, which the form does not show.
#define SOMNOLUX_TIMER_PROPERTIES(X)                                                               \
    X(Timer1Enabled, Timer1, Enabled, false)                                                       \
    X(Timer1Interval, Timer1, Interval, milliseconds{50})                                          \
    X(Timer2Enabled, Timer2, Enabled, false)                                                       \
    X(Timer2Interval, Timer2, Interval, milliseconds{50})                                          \
    X(Timer3Enabled, Timer3, Enabled, false)                                                       \
    X(Timer3Interval, Timer3, Interval, milliseconds{600000})

#define SOMNOLUX_CONTROL_PROPERTIES(X) SOMNOLUX_WIDGET_PROPERTIES(X) SOMNOLUX_TIMER_PROPERTIES(X)

#define SOMNOLUX_PROPERTY_ID(id, control, property, initial) id,
enum class PropertyId : std::size_t { SOMNOLUX_CONTROL_PROPERTIES(SOMNOLUX_PROPERTY_ID) };
#undef SOMNOLUX_PROPERTY_ID

#define SOMNOLUX_COUNT_PROPERTY(id, control, property, initial) 1,
inline constexpr std::size_t kPropertyCount =
    std::initializer_list<int>{SOMNOLUX_CONTROL_PROPERTIES(SOMNOLUX_COUNT_PROPERTY)}.size();
#undef SOMNOLUX_COUNT_PROPERTY

} // namespace somnolux
