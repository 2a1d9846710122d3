// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/control_binding.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace somnolux::window {
namespace {

QString text(const std::string& caption)
{
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// Each type of value reaches its widget one way: text is the caption, a
// colour the font colour, a flag the visibility.
void show(QLabel& label, const std::string& caption)
{
    label.setText(text(caption));
}

void show(QPushButton& button, const std::string& caption)
{
    button.setText(text(caption));
}

void show(QLabel& label, Colour fontColour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     QColor(fontColour.red, fontColour.green, fontColour.blue));
    label.setPalette(palette);
}

void show(QWidget& widget, bool visible)
{
    widget.setVisible(visible);
}

// A picture's visibility is a paint state of its box: hiding and showing a
// widget every tick would make Qt ask the X server where the pointer is.
void show(PictureBox& picture, bool visible)
{
    picture.setShown(visible);
}

// The number of the timer whose settings these are; a timer missing from
// the table does not compile.
consteval int timerNumber(ControlModel::Timer ControlModel::*settings)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i)
        if (kTimerTable[i].settings == settings)
            return static_cast<int>(i) + 1;
    throw std::logic_error("a timer of the control model is missing from the timer table");
}

} // namespace

void ControlBinding::propertyChanged(PropertyId id)
{
    const ControlModel& c = model_;
    switch (id) {
#define SOMNOLUX_SHOW_ON_WIDGET(id, control, property, initial)                                    \
    case PropertyId::id:                                                                           \
        show(*ui_.control, c.control.property.value());                                            \
        break;
#define SOMNOLUX_APPLY_TO_TIMER(id, control, property, initial)                                    \
    case PropertyId::id:                                                                           \
        timers_.apply(timerNumber(&ControlModel::control), c.control.Enabled, c.control.Interval); \
        break;
        SOMNOLUX_WIDGET_PROPERTIES(SOMNOLUX_SHOW_ON_WIDGET)
        SOMNOLUX_TIMER_PROPERTIES(SOMNOLUX_APPLY_TO_TIMER)
#undef SOMNOLUX_SHOW_ON_WIDGET
#undef SOMNOLUX_APPLY_TO_TIMER
    }
}

} // namespace somnolux::window
