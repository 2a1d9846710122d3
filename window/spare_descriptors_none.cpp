// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where no per-process table of descriptors runs out, nothing is held.
#include "window/spare_descriptors.h"

namespace somnolux::window {

SpareDescriptors::SpareDescriptors()
{
    descriptors_.fill(-1);
}

SpareDescriptors::~SpareDescriptors() = default;

int SpareDescriptors::held() const
{
    return 0;
}

void SpareDescriptors::take() {}

void SpareDescriptors::release() {}

} // namespace somnolux::window
