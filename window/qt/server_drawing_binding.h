// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"
#include "engine/control_model.h"
#include "window/qt/ui/ui_form1.h"
#include "window/x11/drawing/server_drawing.h"

#include <QImage>
#include <QString>
#include <memory>

class QLabel;

namespace somnolux::window {

// How `model` paints `caption` in `ink`, in the screen's format, while the
// label itself keeps what it shows; null where the image could not be had.
QImage paintLabelLook(const QLabel& model, const QString& caption, QRgb ink);

// The form's phrases and pictures, drawn from the display server as the
// model changes once the exercise starts. Null where the server cannot take
// them (no X server, or phrase labels that do not paint alike): Qt then
// paints them.
std::unique_ptr<ServerDrawing> drawFormOnServer(Ui::Form1& ui, ControlModel& model,
                                                app::Diagnostics& diagnostics);

} // namespace somnolux::window
