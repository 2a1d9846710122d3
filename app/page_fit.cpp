// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_fit.h"

namespace somnolux::app {

Rect placeOnPage(const Rect& designedPage, const Rect& realPage, const Rect& control)
{
    return Rect{control.x + designedPage.x - realPage.x, control.y + designedPage.y - realPage.y,
                control.width, control.height};
}

} // namespace somnolux::app
