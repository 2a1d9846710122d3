// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/ui/picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace somnolux::window {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // A picture never takes the mouse: clicks reach what lies beneath,
    // whether the picture shows or not.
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
    updateOpacity();
    update();
}

void PictureBox::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (elsewhere_)
        return;
    updateOpacity();
    // The whole box: the picture, or everything beneath it, is repainted.
    update();
}

void PictureBox::setVisible(bool visible)
{
    setShown(visible);
    QWidget::setVisible(true);
}

void PictureBox::setPaintedElsewhere(bool elsewhere)
{
    if (elsewhere == elsewhere_)
        return;
    elsewhere_ = elsewhere;
    // Painted as not shown while elsewhere: the mask keeps it out of every
    // repaint of what lies beneath.
    const bool shown = shown_;
    shown_ = shown && !elsewhere;
    updateOpacity();
    shown_ = shown;
    update();
}

void PictureBox::updateOpacity()
{
    // While the picture shows, every pixel of the box is the picture's, so
    // nothing beneath needs painting first and no background is filled
    // before the copy. Otherwise the box is see-through, and a repaint of it
    // paints the widgets beneath.
    const bool covered = shown_ && !prepared_.isNull();
    setAttribute(Qt::WA_OpaquePaintEvent, covered);
    setAttribute(Qt::WA_NoSystemBackground, covered);
    // A box whose picture does not show would still be handed a paint event
    // whenever anything beneath it repaints, as the phrases do every tick.
    // Masked down to a pixel just outside itself (an empty mask means none),
    // it covers nothing and is left out of every repaint; it paints nothing
    // there either way.
    if (shown_)
        clearMask();
    else
        setMask(QRegion(-1, -1, 1, 1));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (!shown_ || elsewhere_ || prepared_.isNull())
        return;
    QPainter painter(this);
    // No smooth transform: on a scaled screen the pixels stay sharp squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRegion(event->region());
    painter.drawPixmap(QPoint(0, 0), prepared_);
}

} // namespace somnolux::window
