// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exercise_timers.h"
#include "engine/control_model.h"
#include "window/qt/ui/ui_form1.h"

#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace somnolux::window {

// Carries each change of the control model to the widget or timer of the
// same name, at the moment of the write (app/property_binding.h chooses the
// control; this class only shows values on Qt widgets). Widgets repaint what
// changed when the event loop next paints, after the handler has returned.
class ControlBinding final : public ChangeListener {
public:
    ControlBinding(Ui::Form1& ui, const ControlModel& model, app::ExerciseTimers& timers)
        : ui_(ui), model_(model), timers_(timers)
    {
    }

    void propertyChanged(PropertyId id) override;

    // How each type of value reaches its widget.
    static void show(QLabel& label, const std::string& caption);
    static void show(QPushButton& button, const std::string& caption);
    static void show(QLabel& label, Colour fontColour);
    static void show(QWidget& widget, bool visible);
    static void show(PictureBox& picture, bool visible);

private:
    Ui::Form1& ui_;
    const ControlModel& model_;
    app::ExerciseTimers& timers_;
};

} // namespace somnolux::window
