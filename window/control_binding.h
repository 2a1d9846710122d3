// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exercise_timers.h"
#include "engine/control_model.h"
#include "window/server_surfaces.h"
#include "window/ui/ui_form1.h"

#include <memory>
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
    void show(QLabel& label, const std::string& caption);
    static void show(QPushButton& button, const std::string& caption);
    void show(QLabel& label, Colour fontColour);
    void show(QWidget& widget, bool visible);
    void show(PictureBox& picture, bool visible);

    // Told of every repaint of the phrases and pictures that the display
    // server draws by itself (none where Qt paints them).
    void setRepaintSentObserver(ServerSurfaces::RepaintSentObserver observer);
    // Gets the display server ready to show the phrases and pictures, while
    // nothing is timed: the start of an exercise then only has to show them.
    // Done once the window is up, or right after a start that came first.
    void prepareServerSurfaces();
    // Whether the display server shows the phrases and pictures now.
    bool showsOnServer() const { return surfaces_ != nullptr && surfaces_->tookOver(); }
    // Whether what the display server shows during an exercise is all on it.
    bool preparedOnServer() const { return surfaces_ != nullptr && surfaces_->prepared(); }

private:
    Ui::Form1& ui_;
    const ControlModel& model_;
    app::ExerciseTimers& timers_;
    ServerSurfaces::RepaintSentObserver repaintSentObserver_;
    // Once the panel over them has gone, the phrases and pictures are shown
    // by the display server where it can; ready before.
    std::unique_ptr<ServerSurfaces> surfaces_;
};

} // namespace somnolux::window
