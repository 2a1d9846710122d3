// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

namespace somnolux::window {

// Puts the controls of every page of `pages` on the page area the tab
// widget really lays out (app/page_fit.h): where it is not the designed
// page, each control keeps its size and its place in the window. Done when
// the tab widget lays its pages out, which it does as it is first shown;
// the controls' designed places are taken now, as the form gives them.
void fitPagesToTheirArea(QTabWidget& pages);

} // namespace somnolux::window
