// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace somnolux::window {

// Fusion, with the page control's tab row and frame fixed as the form
// description says (form1.ui), so that a page of PageControl1 (705 x 281 on
// the form) measures exactly 697 x 253 at the designed scale, whatever font
// stands in for the tab captions:
//
//   the tab row is tabRowHeight (22) high, overlapped by the pane frame by
//   Fusion's 2 pixels, so the pane starts at y 20; the page sits paneMargin
//   (4) inside the pane on every side: x 4 to 701, y 24 to 277.
//
// The page is always the size the form was laid out for, so nothing moves a
// control at run time and every control keeps the place the form gives it.
// A tab widget whose form does not give these is plain Fusion.
//
// The pane is the page's colour right up to its frame line. Group boxes
// carry their caption in the frame's top edge, groupCaptionIndent in from
// the left (group_box_look.h).
//
// Everything else is plain Fusion.
class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

} // namespace somnolux::window
