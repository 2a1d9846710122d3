// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/ui/style.h"

#include "window/qt/ui/group_box_look.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QVariant>
#include <optional>

namespace somnolux::window {
namespace {

bool isTopShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::TriangularNorth;
}

// A number the form description gives the widget (a dynamic property), or
// none where it gives none.
std::optional<int> formNumber(const QWidget* widget, const char* name)
{
    if (widget == nullptr)
        return std::nullopt;
    const QVariant value = widget->property(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!value.isValid() || !ok)
        return std::nullopt;
    return number;
}

// Where the form's group boxes put their caption: the form gives it once.
std::optional<int> captionIndent(const QWidget* groupBox)
{
    return formNumber(groupBox != nullptr ? groupBox->window() : nullptr, "groupCaptionIndent");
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
        const std::optional<int> height =
            formNumber(widget != nullptr ? widget->parentWidget() : nullptr, "tabRowHeight");
        if (tab != nullptr && isTopShape(tab->shape) && height)
            result.setHeight(*height);
    }
    return result;
}

QRect WindowStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const
{
    if (element == SE_TabWidgetTabContents) {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        const std::optional<int> margin = formNumber(widget, "paneMargin");
        if (frame != nullptr && isTopShape(frame->shape) && frame->lineWidth > 0 && margin) {
            const QRect pane = QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
            return pane.adjusted(*margin, *margin, -*margin, -*margin);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        const std::optional<int> indent = captionIndent(widget);
        if (group != nullptr && indent && group_box_look::applies(*group))
            return group_box_look::subControlRect(subControl, *group, *indent);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        const std::optional<int> indent = captionIndent(widget);
        if (group != nullptr && indent && group_box_look::applies(*group)) {
            group_box_look::draw(*proxy(), *group, *painter, *indent);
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

} // namespace somnolux::window
