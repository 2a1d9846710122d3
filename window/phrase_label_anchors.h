#pragma once

#include <QObject>
#include <QPointF>
#include <QSize>

class QWidget;

namespace somnolux::window {

// The two phrase labels have no anchors: when the page's area differs from
// the one the form was designed for (another tab-row height, say), each
// keeps its size and keeps its centre at the same fraction of the page.
// At the designed size nothing moves.
class PhraseLabelAnchors : public QObject {
    Q_OBJECT

public:
    PhraseLabelAnchors(QWidget& page, QWidget& label1, QWidget& label2);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* label;
        QPointF centreFraction;
    };
    void place(const Anchored& anchored, QSize page) const;

    QWidget& page_;
    Anchored label1_;
    Anchored label2_;
};

// The page area the form was laid out for.
inline constexpr QSize kDesignedPageSize{697, 253};

} // namespace somnolux::window
