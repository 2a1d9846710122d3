// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace somnolux::window {

class MainWindow;

// The start waits only briefly for the window manager to say how wide its
// frame is (kFrameExtentsPatience). Where it says so later, within a few
// seconds of the showing, the window is centred once more with its frame.
void correctPlacementOnceFramed(MainWindow& form);

} // namespace somnolux::window
