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

// The frame drawn around a control's edge: a panel's raised bevel, a
// memo's sunken border. A group box draws its own etched frame.
enum class Bevel { None, Raised, Sunken };

enum class ScrollBars { None, Vertical, Horizontal, Both };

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

// Every row carries its own resolved values: a control without a font of its
// own has its parent's font, a control that paints its background with its
// parent's colour has that colour.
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
    // Labels: a window of its own (a static text) rather than painted onto
    // its parent, so that what lies outside the program can read it. The
    // labels an exercise writes stay painted, so that one tick changes them
    // in one frame.
    bool windowed = false;
    // Kept at its distance from its parent's left and top edges where the
    // parent is not the size the form designs (a page on another tab row or
    // density). The phrase labels have no anchors: they keep their centres
    // at the same fraction of the page's width and height.
    bool anchored = true;
    bool visible = true;
    bool enabled = true;
    int tabOrder = -1;        // position in the Tab order among siblings; -1 takes no focus
    std::string_view onClick; // the handler's name, empty where the control has none

    // The control itself takes the focus from the Tab key (buttons, memos,
    // the page control's tab row). A panel or group box has a tabOrder for
    // the controls inside it but never takes the focus itself.
    bool tabStop = false;
    // The button that Return clicks wherever the focus is; no button of
    // this form is one.
    bool isDefault = false;
    Bevel bevel = Bevel::None;
    int bevelWidth = 0; // pixels, 0 without a bevel
    // Memos: the text can be selected and copied, never changed.
    bool readOnly = false;
    ScrollBars scrollBars = ScrollBars::None;
    // Memos: a selection shows only while the memo has the focus.
    bool hideSelection = false;
    // Images: the built-in stimulus picture shown, 1 or 2; 0 for no picture.
    int picture = 0;
    // Memos: pixels between the text and the memo's edges. A memo without a
    // border has none, its text standing right at its edges; a memo with a
    // border has its toolkit's own (no value).
    std::optional<int> textMargin;
};

// What the form decides that a toolkit's own look would otherwise decide:
// the page control's tab row and where its pages lie, and where a group box
// puts its caption.
struct FormGeometry {
    int tabRowHeight = 0;       // height of the tab row along the page control's top
    int paneMargin = 0;         // from the pane's frame to the page, on every side
    Rect page;                  // every page, inside the page control (the tab sheets' rect)
    int groupCaptionIndent = 0; // from a group box's left edge to its caption
};

// The form's window: its size is the form row's rect (the client area).
struct FormWindow {
    bool resizable = false;
    bool minimizeButton = false;
    bool maximizeButton = false;
    bool stayOnTop = false; // above all ordinary windows from the moment it exists
    // The control that has the focus when the window is first activated, and
    // again whenever the control that had it is gone: the first in Tab order
    // that can take it on the page shown at start.
    std::string_view firstFocus;
};

// Every control of the form, parents before their children, siblings in
// the form's order.
std::span<const ControlDescription> form1Controls();

// The row of that name, or null.
const ControlDescription* findControl(std::string_view name);

const FormGeometry& form1Geometry();
const FormWindow& form1Window();

} // namespace somnolux::app
