#pragma once

#include "engine/control_model.h"
#include "window/exercise_timers.h"

class QLabel;
class QPushButton;
class QWidget;

namespace somnolux::window {

// Carries each change of the control model to the widget or timer of the
// same name, at the moment of the write. Widgets repaint what changed when
// the event loop next paints, after the handler has returned.
class ControlBinding final : public ChangeListener {
public:
    ControlBinding(ControlModel& model, QWidget& form, ExerciseTimers& timers);

    void propertyChanged(PropertyId id) override;

private:
    ControlModel& model_;
    ExerciseTimers& timers_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label5_;
    QWidget* image1_;
    QWidget* image2_;
    QWidget* panel1_;
    QPushButton* button5_;
    QPushButton* button6_;
    QPushButton* button7_;
};

} // namespace somnolux::window
