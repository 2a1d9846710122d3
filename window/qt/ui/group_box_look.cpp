// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/ui/group_box_look.h"

#include <QPainter>
#include <QRegion>
#include <QStyleOption>

namespace somnolux::window::group_box_look {
namespace {

// An untitled box has no caption rect, so its frame stays closed; a caption wider than the box is
// clipped to it.
QRect captionRect(const QStyleOptionGroupBox& option, int captionIndent)
{
    if (option.text.isEmpty())
        return {};
    const QFontMetrics& metrics = option.fontMetrics;
    return QRect(option.rect.left() + captionIndent, option.rect.top(),
                 metrics.horizontalAdvance(option.text), metrics.height())
        .intersected(option.rect);
}

QRect frameRect(const QStyleOptionGroupBox& option)
{
    // Half a font height down puts the top line through the middle of the caption: with a 14-pixel
    // line height the frame starts 7 pixels below the box's top.
    return option.rect.adjusted(0, option.fontMetrics.height() / 2, 0, 0);
}

} // namespace

bool applies(const QStyleOptionGroupBox& option)
{
    // Flat and checkable boxes are excluded, the check box being a sub-control this look does not
    // lay out.
    return !(option.features & QStyleOptionFrame::Flat) &&
           !(option.subControls & QStyle::SC_GroupBoxCheckBox);
}

QRect subControlRect(QStyle::SubControl subControl, const QStyleOptionGroupBox& option,
                     int captionIndent)
{
    switch (subControl) {
    case QStyle::SC_GroupBoxFrame:
        return frameRect(option);
    case QStyle::SC_GroupBoxLabel:
        return captionRect(option, captionIndent);
    case QStyle::SC_GroupBoxContents:
        // Inside the frame's lines, below the caption.
        return option.rect.adjusted(2, option.fontMetrics.height(), -2, -2);
    // Any other sub-control, the check box among them, gets an empty rect.
    default:
        return {};
    }
}

void draw(const QStyle& style, const QStyleOptionGroupBox& option, QPainter& painter,
          int captionIndent)
{
    // Saving and restoring keeps the clip and pens from reaching the caption's text or the
    // caller's later painting.
    painter.save();
    // Etched: a shadow line with a light line just inside and below it.
    const QRect frame = frameRect(option);
    const QRect caption = captionRect(option, captionIndent);
    // Clipping out the caption leaves the frame's top line open behind the text.
    painter.setClipRegion(QRegion(option.rect).subtracted(caption));
    painter.setPen(option.palette.color(QPalette::Dark));
    // The light rectangle sits one pixel right of and below the dark one on every edge, giving the
    // etched double line.
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.setPen(option.palette.color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.restore();

    // Drawn after restore, so the clip that excluded the caption no longer applies; mnemonic
    // ampersands show as underlines.
    if (!caption.isEmpty())
        style.drawItemText(&painter, caption,
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option.palette,
                           option.state & QStyle::State_Enabled, option.text, QPalette::WindowText);
}

} // namespace somnolux::window::group_box_look
