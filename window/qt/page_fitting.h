// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

namespace somnolux::window {

// Puts the controls of every page of `pages` on the page area the tab
// widget really lays out, as app/page_fit.h says: where it is not the
// designed size, the phrase labels keep their centres at the same fraction
// of the page and the rest keep their places. Done whenever the tab widget
// lays its pages out; the controls' designed places are taken now, as the
// form gives them.
void fitPagesToTheirArea(QTabWidget& pages);

} // namespace somnolux::window
