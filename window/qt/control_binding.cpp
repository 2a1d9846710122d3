// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/control_binding.h"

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

} // namespace

void ControlBinding::propertyChanged(PropertyId id)
{
    app::applyProperty(id, model_, ui_, *this, timers_);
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

// A picture's visibility is a paint state of its box: hiding and showing a
// widget every tick would make Qt ask the X server where the pointer is.
void ControlBinding::show(PictureBox& picture, bool visible)
{
    picture.setShown(visible);
}

} // namespace somnolux::window
