// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/geometry.h"

namespace somnolux::app {

// Where a control of a page stands on the page as the page control really
// lays it out. The page is the page control's display area, which the
// system measures from its own tab row and frame; where that differs from
// the page the form was designed on, every control of the page keeps its
// size and its place in the window (so the phrase labels keep their
// centres, and the pictures stay under them): the difference between the
// two pages' corners is made up for.
//
// `designedPage` and `realPage` are in the page control's coordinates,
// `control` (as the form gives it) and the result in the page's, all at
// the same scale.
Rect placeOnPage(const Rect& designedPage, const Rect& realPage, const Rect& control);

} // namespace somnolux::app
