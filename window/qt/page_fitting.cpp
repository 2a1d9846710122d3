// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/page_fitting.h"

#include "app/form_table.h"
#include "app/page_fit.h"

#include <QEvent>
#include <QPointer>
#include <vector>

namespace somnolux::window {
namespace {

QRect qRect(const app::Rect& r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

app::Rect appRect(const QRect& r)
{
    return app::Rect{r.x(), r.y(), r.width(), r.height()};
}

// A control of a page without anchors, as the form places it; the others
// keep their place on whatever area the page has.
struct Designed {
    QPointer<QWidget> control;
    QRect place;
};

// Watches the widget that holds the pages: the tab widget gives it the
// page area whenever it lays itself out.
class PageFitter final : public QObject {
public:
    PageFitter(QWidget& pageArea, std::vector<Designed> designed)
        : QObject(&pageArea), pageArea_(pageArea), designed_(std::move(designed))
    {
        pageArea.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &pageArea_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            fit();
        return false;
    }

private:
    void fit()
    {
        const app::Rect designedPage = app::form1Geometry().page;
        const QSize realPage = pageArea_.size();
        for (const Designed& d : designed_)
            if (d.control != nullptr)
                d.control->setGeometry(qRect(app::placeOnPage(
                    {designedPage.width, designedPage.height},
                    {realPage.width(), realPage.height()}, appRect(d.place), false)));
    }

    QWidget& pageArea_;
    std::vector<Designed> designed_;
};

} // namespace

void fitPagesToTheirArea(QTabWidget& pages)
{
    if (pages.count() == 0 || pages.widget(0)->parentWidget() == nullptr)
        return;
    std::vector<Designed> designed;
    for (int i = 0; i < pages.count(); ++i)
        for (QWidget* control :
             pages.widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const app::ControlDescription* row =
                app::findControl(control->objectName().toStdString());
            if (row != nullptr && !row->anchored)
                designed.push_back({control, control->geometry()});
        }
    new PageFitter(*pages.widget(0)->parentWidget(), std::move(designed));
}

} // namespace somnolux::window
