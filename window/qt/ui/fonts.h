// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace somnolux::window {

// The form names the fonts "Verdana" and "MS Sans Serif". Where those are
// not installed, Qt is told to use metric look-alikes instead: DejaVu Sans
// for Verdana, and Liberation Sans (then DejaVu Sans) for MS Sans Serif.
// Call once, after the QApplication exists and before the form is built.
void installFontStandIns();

// The form description gives font heights the way the form was designed: a
// negative height is the character height in pixels. Designer can only store
// point sizes, so each widget with a font of its own carries the height as
// the dynamic property "fontHeight" (an int, e.g. -37). This sets the pixel
// size of the form's font and of every descendant that has the property.
// Call right after setupUi().
void applyFontHeights(QWidget* form);

} // namespace somnolux::window
