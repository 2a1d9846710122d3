#include "window/ui/style.h"

#include <QStyleOption>
#include <QTabBar>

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
