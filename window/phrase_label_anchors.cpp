/*
 * Keeps two labels at fixed fractions of their page as the page is resized. The constructor
 * records each label's centre as a fraction of kDesignedPageSize and installs an event filter on
 * the page, which moves both labels at every resize. Only positions change, never sizes.
 */
#include "window/phrase_label_anchors.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

namespace somnolux::window {
namespace {

QPointF centreFraction(const QWidget& label)
{
    // Example: a label at x 100 that is 50 wide has its centre at 125, which is 125/697 of the
    // designed width.
    const QRect r = label.geometry();
    return {(r.left() + r.width() / 2.0) / kDesignedPageSize.width(),
            (r.top() + r.height() / 2.0) / kDesignedPageSize.height()};
}

} // namespace

PhraseLabelAnchors::PhraseLabelAnchors(QWidget& page, QWidget& label1, QWidget& label2)
    : page_(page), label1_{&label1, centreFraction(label1)}, label2_{&label2,
                                                                     centreFraction(label2)}
{
    page_.installEventFilter(this);
}

bool PhraseLabelAnchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &page_ && event->type() == QEvent::Resize) {
        place(label1_, page_.size());
        place(label2_, page_.size());
    }
    // Returns false so that the page still handles its resize event itself.
    return false;
}

void PhraseLabelAnchors::place(const Anchored& anchored, QSize page) const
{
    const QSize size = anchored.label->size();
    // Continuing the example on a page 800 wide: 125/697 × 800 ≈ 143.47, and 143.47 − 25 = 118.47,
    // which rounds to an x of 118.
    const double centreX = anchored.centreFraction.x() * page.width();
    const double centreY = anchored.centreFraction.y() * page.height();
    // At the designed page size this gives back the designed position.
    anchored.label->move(static_cast<int>(std::lround(centreX - size.width() / 2.0)),
                         static_cast<int>(std::lround(centreY - size.height() / 2.0)));
}

} // namespace somnolux::window
