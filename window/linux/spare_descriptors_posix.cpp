// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/spare_descriptors.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace somnolux::window {

SpareDescriptors::SpareDescriptors()
{
    // -1 marks an empty slot, and take() fills only those slots.
    descriptors_.fill(-1);
    take();
}

SpareDescriptors::~SpareDescriptors()
{
    release();
}

int SpareDescriptors::held() const
{
    return static_cast<int>(std::count_if(descriptors_.begin(), descriptors_.end(),
                                          [](int descriptor) { return descriptor >= 0; }));
}

void SpareDescriptors::take()
{
    // A failed open leaves -1 in the slot, so a later take() tries it again, and held() counts
    // only the opens that worked.
    for (int& descriptor : descriptors_)
        if (descriptor < 0)
            descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void SpareDescriptors::release()
{
    for (int& descriptor : descriptors_) {
        if (descriptor >= 0)
            ::close(descriptor);
        // Every slot ends at -1, so a second release() closes nothing twice.
        descriptor = -1;
    }
}

} // namespace somnolux::window
