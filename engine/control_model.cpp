/*
 * Maps each of the three timers' Enabled and Interval property ids to that timer's number, 1 to 3;
 * every other property gives 0.
 */
#include "control_model.h"

namespace somnolux {

int timerNumber(PropertyId id)
{
    switch (id) {
    case PropertyId::Timer1Enabled:
    case PropertyId::Timer1Interval:
        return 1;
    case PropertyId::Timer2Enabled:
    case PropertyId::Timer2Interval:
        return 2;
    case PropertyId::Timer3Enabled:
    case PropertyId::Timer3Interval:
        return 3;
    default:
        return 0;
    }
}

} // namespace somnolux
