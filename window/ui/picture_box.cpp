// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ui/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace somnolux::window {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // A picture never takes the mouse; being transparent to it spares a
    // query of the pointer's position each time a picture under it hides.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QImage& picture)
{
    // An indexed picture would be converted again on every paint; the
    // screen's own 32-bit format makes showing it a plain copy.
    prepared_ = QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB32));
    // The box keeps its place and shrinks to the picture where the picture
    // is smaller, so that where it does not reach, what lies beneath shows.
    resize(size().boundedTo(picture.size()));
    // Every pixel of the box is now the picture's, so nothing beneath needs
    // painting first and no background is filled before the copy.
    const bool covered = !prepared_.isNull();
    setAttribute(Qt::WA_OpaquePaintEvent, covered);
    setAttribute(Qt::WA_NoSystemBackground, covered);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (prepared_.isNull())
        return;
    QPainter painter(this);
    // No smooth transform: on a scaled screen the pixels stay sharp squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRegion(event->region());
    painter.drawPixmap(QPoint(0, 0), prepared_);
}

} // namespace somnolux::window
