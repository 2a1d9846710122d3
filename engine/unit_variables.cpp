#include "engine/unit_variables.h"

namespace somnolux {

UnitVariables& processUnitVariables()
{
    static UnitVariables variables;
    return variables;
}

} // namespace somnolux
