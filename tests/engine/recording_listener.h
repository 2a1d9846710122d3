// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"

#include <functional>
#include <vector>

namespace somnolux::testing {

// Records every reported change, in order; can be told to fail on one.
class RecordingListener : public ChangeListener {
public:
    std::vector<PropertyId> changes;
    std::function<void(PropertyId)> onChange;

    void propertyChanged(PropertyId id) override
    {
        changes.push_back(id);
        if (onChange)
            onChange(id);
    }
};

} // namespace somnolux::testing
