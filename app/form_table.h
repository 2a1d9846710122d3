// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/geometry.h"
#include "engine/colour.h"

#include <optional>
#include <span>
#include <string_view>

namespace somnolux::app {

// The form as plain data, read from the form description at build time:
// each front end creates its native controls from these rows and places
// nothing by hand.

enum class ControlKind { Form, PageControl, TabSheet, Panel, GroupBox, Button, Label, Image, Memo };

enum class Alignment { Left, Centre, Right };

// A control's rectangle (app/geometry.h) is in pixels, relative to the
// inside of its parent control (a tab sheet's origin is the top left of its
// page).

struct Font {
    std::string_view family;
    int pixelHeight = 0; // the character height, as the form gives it
    bool bold = false;
    bool italic = false;

    friend constexpr bool operator==(const Font&, const Font&) = default;
};

struct ControlDescription {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    std::string_view parent; // empty for the form itself
    Rect rect;
    // UTF-8, leading and trailing spaces kept: a button's, label's or group
    // box's caption, a tab sheet's tab text, a memo's whole text (lines
    // separated by '\n'), the form's title.
    std::string_view caption;
    Font font;
    std::optional<Colour> fontColour; // none: the system's text colour
    std::optional<Colour> background; // none: transparent, the parent shows through
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    bool visible = true;
    bool enabled = true;
    int tabOrder = -1;        // position in the Tab order among siblings; -1 takes no focus
    std::string_view onClick; // the handler's name, empty where the control has none
};

// Every control of the form, parents before their children, siblings in
// the form's order.
std::span<const ControlDescription> form1Controls();

// The row of that name, or null.
const ControlDescription* findControl(std::string_view name);

} // namespace somnolux::app
