// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/server_surfaces.h"

namespace somnolux::window {

// Without X, Qt paints the controls.
std::unique_ptr<ServerSurfaces> prepareOnServer(const ServerSurfaceControls&, ServerSurfaceHooks)
{
    return nullptr;
}

} // namespace somnolux::window
