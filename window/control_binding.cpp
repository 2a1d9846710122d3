// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/control_binding.h"

#include "app/property_binding.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace somnolux::window {
namespace {

QString text(const std::string& caption)
{
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The number of the timer whose settings these are, or 0 when the timer
// table does not have it.
constexpr int timerNumber(ControlModel::Timer ControlModel::*settings)
{
    for (std::size_t i = 0; i < app::kTimerTable.size(); ++i)
        if (app::kTimerTable[i].settings == settings)
            return static_cast<int>(i) + 1;
    return 0;
}

// A timer of the control model missing from the timer table does not compile.
#define SOMNOLUX_TIMER_IN_TABLE(id, control, property, initial)                                    \
    static_assert(timerNumber(&ControlModel::control) != 0, #control " is not in the timer "       \
                                                                     "table");
SOMNOLUX_TIMER_PROPERTIES(SOMNOLUX_TIMER_IN_TABLE)
#undef SOMNOLUX_TIMER_IN_TABLE

} // namespace

void ControlBinding::propertyChanged(PropertyId id)
{
    app::applyProperty(id, model_, ui_, *this);
}

// Text is the caption, a colour the font colour, a flag the visibility.
void ControlBinding::show(QLabel& label, const std::string& caption)
{
    label.setText(text(caption));
}

void ControlBinding::show(QPushButton& button, const std::string& caption)
{
    button.setText(text(caption));
}

void ControlBinding::show(QLabel& label, Colour fontColour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     QColor(fontColour.red, fontColour.green, fontColour.blue));
    label.setPalette(palette);
}

void ControlBinding::show(QWidget& widget, bool visible)
{
    widget.setVisible(visible);
}

void ControlBinding::applyTimer(ControlModel::Timer ControlModel::*timer,
                                const ControlModel::Timer& settings)
{
    timers_.apply(timerNumber(timer), settings.Enabled, settings.Interval);
}

} // namespace somnolux::window
