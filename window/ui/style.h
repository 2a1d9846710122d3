// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Fusion, with the page control's tab row and frame fixed so that a page of
// PageControl1 (705 x 281 on the form) measures exactly 697 x 253 at the
// designed scale, whatever font stands in for the tab captions:
//
//   tab row 22 high, overlapped by the pane frame by Fusion's 2 pixels, so
//   the pane starts at y 20; the page sits 4 pixels inside the pane on every
//   side: x 4 to 701, y 24 to 277.
//
// This style alone holds the page's geometry: the page is always the size
// the form was laid out for, so nothing moves a control at run time and every
// control keeps the place the form description gives it.
//
// The pane is the page's colour right up to its frame line. Group boxes
// carry their caption in the frame's top edge (group_box_look.h), and a
// borderless plain text box starts its text at its edges.
//
// Everything else is plain Fusion.
class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Height of a tab in a tab row along the top edge.
    static constexpr int tabRowHeight = 22;
    // Distance from the pane's edge to the page on each side.
    static constexpr int paneMargin = 4;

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
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
