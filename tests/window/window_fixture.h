#pragma once

#include "engine/control_model.h"
#include "engine/unit_variables.h"
#include "window/main_window.h"

#include <QEvent>
#include <QObject>
#include <QTest>
#include <map>
#include <memory>

namespace somnolux::testing {

// Counts paint events per watched widget.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        counts_[widget] = 0;
    }
    int count(QWidget* widget) const { return counts_.at(widget); }
    void reset()
    {
        for (auto& entry : counts_)
            entry.second = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts_[static_cast<QWidget*>(watched)];
        return false;
    }

private:
    std::map<QWidget*, int> counts_;
};

// A fresh Form1 with its own state, shown and exposed.
struct ShownForm {
    UnitVariables unit;
    window::MainWindow form{unit};
    ControlModel& controls = form.controls();

    ShownForm()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
};

} // namespace somnolux::testing
