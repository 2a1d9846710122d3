// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ui/phrase_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace somnolux::window {
namespace {

// The flags the label hands its style for plain text; a plain caption runs
// in the direction of its own text, whatever the widget's layout.
int textFlags(const QLabel& label)
{
    const Qt::LayoutDirection direction =
        label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int align = QStyle::visualAlignment(direction, label.alignment()) |
                      (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    return align | (direction == Qt::RightToLeft ? int(Qt::TextForceRightToLeft)
                                                 : int(Qt::TextForceLeftToRight));
}

} // namespace

PhraseLabel::PhraseLabel(QWidget* parent) : QLabel(parent) {}

bool PhraseLabel::canStandIn() const
{
    // Only a plain caption on an opaque background, with nothing the label
    // lays out beyond the caption: margins, indent and frame all absent, and
    // no selection (links mean nothing in plain text).
    return autoFillBackground() && textFormat() == Qt::PlainText &&
           palette().brush(backgroundRole()).isOpaque() &&
           palette().brush(backgroundRole()).style() == Qt::SolidPattern && pixmap().isNull() &&
           movie() == nullptr && margin() == 0 && indent() <= 0 && frameWidth() == 0 &&
           contentsRect() == rect() &&
           !(textInteractionFlags() &
             (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
           buddy() == nullptr;
}

bool PhraseLabel::upToDate() const
{
    const qreal ratio = devicePixelRatioF();
    return !look_.isNull() && look_.devicePixelRatio() == ratio && look_.size() == size() * ratio &&
           text_ == text() && font_ == font() && enabled_ == isEnabled() &&
           background_ == palette().color(backgroundRole()) &&
           foreground_ == palette().color(foregroundRole()) && flags_ == textFlags(*this);
}

void PhraseLabel::redraw()
{
    const qreal ratio = devicePixelRatioF();
    text_ = text();
    font_ = font();
    enabled_ = isEnabled();
    background_ = palette().color(backgroundRole());
    foreground_ = palette().color(foregroundRole());
    flags_ = textFlags(*this);

    look_ = QPixmap(size() * ratio);
    look_.setDevicePixelRatio(ratio);
    look_.fill(background_);
    QPainter painter(&look_);
    painter.setFont(font_);
    style()->drawItemText(&painter, rect(), flags_, palette(), enabled_, text_, foregroundRole());
}

void PhraseLabel::paintEvent(QPaintEvent* event)
{
    if (!canStandIn()) {
        QLabel::paintEvent(event);
        return;
    }
    if (!upToDate())
        redraw();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(QPoint(0, 0), look_);
}

} // namespace somnolux::window
