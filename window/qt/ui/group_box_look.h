// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOptionGroupBox;

// A group box with its caption standing in the frame's top edge: the caption
// at the top left, captionIndent pixels in (as the form gives it), the frame's top line through the
// middle of the caption's height and left open behind the caption, an etched frame, and nothing
// painted inside, so the group shows its parent's background.
namespace somnolux::window::group_box_look {

// Whether `option` describes a plain group box (titled or not, neither flat
// nor checkable), the kind drawn here.
bool applies(const QStyleOptionGroupBox& option);

QRect subControlRect(QStyle::SubControl subControl, const QStyleOptionGroupBox& option,
                     int captionIndent);

void draw(const QStyle& style, const QStyleOptionGroupBox& option, QPainter& painter,
          int captionIndent);

} // namespace somnolux::window::group_box_look
