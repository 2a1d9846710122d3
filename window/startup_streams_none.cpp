// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where descriptors are not numbered from 0 and no signal ends a writer to
// a closed pipe, the streams need nothing.
#include "window/startup_streams.h"

namespace somnolux::window {

void makeStandardStreamsSafe() {}

} // namespace somnolux::window
