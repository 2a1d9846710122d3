// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/control_binding.h"

#include "app/property_binding.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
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
    if (surfaces_)
        surfaces_->labelChanged(label);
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
    if (surfaces_)
        surfaces_->labelChanged(label);
}

void ControlBinding::show(QWidget& widget, bool visible)
{
    widget.setVisible(visible);
    // The panel lies over the phrases and the pictures, and once hidden it
    // never shows again: from then on nothing Qt paints covers them.
    if (&widget == ui_.Panel1 && !visible) {
        if (surfaces_) {
            surfaces_->takeOver();
            return;
        }
        // Started before the window was first painted: the surfaces are
        // made after the start's handler, never inside it, and Qt paints
        // until then.
        QTimer::singleShot(0, ui_.Panel1, [this] {
            prepareServerSurfaces();
            if (surfaces_ && ui_.Panel1->isHidden())
                surfaces_->takeOver();
        });
    }
}

void ControlBinding::prepareServerSurfaces()
{
    if (surfaces_)
        return;
    surfaces_ =
        prepareOnServer({ui_.TabSheet1, {ui_.Label1, ui_.Label2}, {ui_.Image1, ui_.Image2}});
    if (surfaces_)
        surfaces_->setRepaintSentObserver(repaintSentObserver_);
}

// A picture's visibility is a paint state of its box: hiding and showing a
// widget every tick would make Qt ask the X server where the pointer is.
void ControlBinding::show(PictureBox& picture, bool visible)
{
    picture.setShown(visible);
    if (surfaces_)
        surfaces_->pictureChanged(picture);
}

void ControlBinding::setRepaintSentObserver(ServerSurfaces::RepaintSentObserver observer)
{
    repaintSentObserver_ = std::move(observer);
    if (surfaces_)
        surfaces_->setRepaintSentObserver(repaintSentObserver_);
}

} // namespace somnolux::window
