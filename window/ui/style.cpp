// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ui/style.h"

#include "window/ui/group_box_look.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>

namespace {

bool isTopShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::TriangularNorth;
}

} // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QSize WindowStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab) {
        // A fixed height, so that the page area does not follow the metrics
        // of whichever font stands in for the captions.
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (tab != nullptr && isTopShape(tab->shape))
            result.setHeight(tabRowHeight);
    }
    return result;
}

QRect WindowStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const
{
    if (element == SE_TabWidgetTabContents) {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (frame != nullptr && isTopShape(frame->shape) && frame->lineWidth > 0) {
            const QRect pane = QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
            return pane.adjusted(paneMargin, paneMargin, -paneMargin, -paneMargin);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (group != nullptr && group_box_look::applies(*group))
            return group_box_look::subControlRect(subControl, *group);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (group != nullptr && group_box_look::applies(*group)) {
            group_box_look::draw(*proxy(), *group, *painter);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameTabWidget) {
        // Fusion tints the pane inside its frame line; the pages around
        // here are the window's colour right up to that line. Under a tab
        // row along the top, Fusion's last row is a shadow and the frame
        // line stands one row above it.
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        const int shadow = frame != nullptr && frame->shape != QTabBar::RoundedSouth ? 1 : 0;
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1 - shadow), option->palette.window());
    }
}

void WindowStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Without a border there is nothing to keep the text clear of. The
    // margin is the look, not an edit: nothing to undo, nothing modified.
    auto* text = qobject_cast<QPlainTextEdit*>(widget);
    if (text == nullptr || text->frameWidth() != 0)
        return;
    QTextDocument* document = text->document();
    const bool modified = document->isModified();
    const bool undoable = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setUndoRedoEnabled(undoable);
    document->setModified(modified);
}
