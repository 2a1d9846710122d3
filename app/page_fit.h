// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/geometry.h"

namespace somnolux::app {

// Where a control of a page stands on the page the page control really
// lays out. The page is the page control's display area, which the system
// measures from its own tab row and frame, and which may differ from the
// page the form was designed on. A control anchored to the page's left and
// top edges keeps its distance from them: it stands where the form puts it.
// A control without anchors (the two phrase labels) keeps its size, and its
// centre at the same fraction of the page's width and height.
//
// `control` (as the form gives it) and the result are in the page's
// coordinates, all at one scale.
Rect placeOnPage(Size designedPage, Size realPage, const Rect& control, bool anchored);

} // namespace somnolux::app
