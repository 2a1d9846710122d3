#include "window/ui/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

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
