# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Each control's row of the table: its own properties, what it inherits
from its parents (font, background) and what follows from the form as a
whole (tab order, page geometry)."""

from ui_reading import DEFAULT_TAB_STOP, PALETTE_ROLES, prop
from ui_values import (as_bool, as_enum, as_font, as_number, as_palette, as_rect, as_set,
                       as_size, as_string, fail)


def colours_of(control):
    """The palette's roles, which must hold in every colour group alike; and
    whether the inactive group hides a memo's selection."""
    palette = prop(control, "palette", as_palette, {})
    if not palette:
        return {}, False
    allowed = PALETTE_ROLES.get(control.kind, set())
    for group, roles in palette.items():
        for role in roles:
            if role not in allowed:
                fail(control.path, f"the palette's {role} colour has no place in the table")
    hide_selection = False
    inactive = dict(palette.get("inactive", {}))
    if control.kind == "Memo" and ("Highlight" in inactive or "HighlightedText" in inactive):
        # A selection drawn in the background colour when the memo does not
        # have the focus: the selection is hidden.
        base = inactive.get("Base")
        if inactive.get("Highlight") != base or "HighlightedText" not in inactive:
            fail(control.path, "the inactive selection colours do not hide the selection")
        del inactive["Highlight"], inactive["HighlightedText"]
        hide_selection = True
    groups = [palette.get("active", {}), inactive, palette.get("disabled", {})]
    for role in ("Highlight", "HighlightedText"):
        if any(role in g for g in groups):
            fail(control.path, f"the {role} colour is only for hiding a memo's selection")
    if groups[1] != groups[0] or groups[2] != groups[0]:
        fail(control.path, "the palette differs between colour groups")
    return groups[0], hide_selection


def inherited(control, pick):
    """The first value pick() finds on the control or its parents."""
    while control is not None:
        value = pick(control)
        if value is not None:
            return value
        control = control.parent
    return None


def resolve_font(control):
    def attribute(key):
        return inherited(control, lambda c: prop(c, "font", as_font, {}).get(key))

    height = inherited(control, lambda c: prop(c, "fontHeight", as_number))
    family = attribute("family")
    if family is None or height is None:
        fail(control.path, "no font family or height, on it or on the form")
    if height >= 0:
        fail(control.path, "a font height must be negative: the character height in pixels")
    return {"family": family, "pixelHeight": -height, "bold": bool(attribute("bold")),
            "italic": bool(attribute("italic"))}


def resolve_colours(control):
    own, hide_selection = colours_of(control)
    font_colour = own.get("WindowText")
    background = None
    if control.kind == "Memo":
        background = own.get("Base")
        if background is None:
            fail(control.path, "a memo needs its background colour (Base)")
    elif control.kind in ("Form", "TabSheet", "Panel", "Label"):
        fills = prop(control, "autoFillBackground", as_bool, False)
        if control.kind == "Form" and not fills:
            fail(control.path, "the form must paint its background (autoFillBackground)")
        if fills:
            background = inherited(control, lambda c: colours_of(c)[0].get("Window"))
            if background is None:
                fail(control.path, "paints its background, but no colour is given for it")
        elif "Window" in own:
            fail(control.path, "a background colour that is never painted (autoFillBackground)")
    return font_colour, background, hide_selection


def resolve_alignment(control):
    flags = prop(control, "alignment", as_set)
    if flags is None:
        fail(control.path, "a label must say where its text stands (alignment)")
    horizontal = {"Qt::AlignLeft": "Left", "Qt::AlignHCenter": "Centre", "Qt::AlignRight": "Right"}
    chosen = [horizontal[f] for f in flags if f in horizontal]
    rest = flags - set(horizontal) - {"Qt::AlignTop"}
    if len(chosen) != 1 or "Qt::AlignTop" not in flags or rest:
        fail(control.path, f"the alignment {'|'.join(sorted(flags))} is not one horizontal "
                           "alignment at the top")
    return chosen[0]


def resolve_tab_stop(control):
    policy = prop(control, "focusPolicy", as_enum, None, "Qt::")
    if policy is None:
        return DEFAULT_TAB_STOP.get(control.kind, False)
    if policy not in ("NoFocus", "TabFocus", "ClickFocus", "StrongFocus", "WheelFocus"):
        fail(control.path, f"the focus policy {policy}")
    if control.kind in ("Label", "Image") and policy != "NoFocus":
        fail(control.path, "labels and pictures never take the focus")
    return policy in ("TabFocus", "StrongFocus", "WheelFocus")


def resolve_bevel(control):
    default_shape = "StyledPanel" if control.kind == "Memo" else "NoFrame"
    shape = prop(control, "frameShape", as_enum, default_shape, "QFrame::")
    shadow = prop(control, "frameShadow", as_enum, "Sunken" if control.kind == "Memo" else
                  "Plain", "QFrame::")
    width = prop(control, "lineWidth", as_number, 1)
    if shape == "NoFrame":
        return "None", 0
    if shape not in ("Panel", "StyledPanel") or shadow not in ("Raised", "Sunken"):
        fail(control.path, f"the frame {shape} {shadow} is not a raised or sunken bevel")
    if width < 1:
        fail(control.path, f"a bevel {width} pixels wide")
    return shadow, width


def resolve_memo(control, row):
    scroll = {"ScrollBarAlwaysOff": False, "ScrollBarAlwaysOn": True}
    bars = []
    for direction in ("vertical", "horizontal"):
        policy = prop(control, f"{direction}ScrollBarPolicy", as_enum, "ScrollBarAsNeeded", "Qt::")
        if policy not in scroll:
            fail(control.path, f"the {direction} scroll bar policy {policy}: a memo's scroll bars "
                               "are always shown or never")
        bars.append(scroll[policy])
    row["scrollBars"] = {(False, False): "None", (True, False): "Vertical",
                         (False, True): "Horizontal", (True, True): "Both"}[tuple(bars)]
    line_wrap = prop(control, "lineWrapMode", as_enum, "WidgetWidth", "QPlainTextEdit::")
    word_wrap = prop(control, "wordWrapMode", as_enum, "WrapAtWordBoundaryOrAnywhere",
                     "QTextOption::")
    if line_wrap == "NoWrap":
        row["wordWrap"] = False
    elif line_wrap == "WidgetWidth" and word_wrap == "WordWrap":
        row["wordWrap"] = True
    else:
        fail(control.path, f"the wrap {line_wrap}/{word_wrap}: lines wrap at spaces at the "
                           "memo's width, or not at all")
    row["readOnly"] = prop(control, "readOnly", as_bool, False)
    flags = prop(control, "textInteractionFlags", as_set)
    if row["readOnly"]:
        if flags != {"Qt::TextSelectableByKeyboard", "Qt::TextSelectableByMouse"}:
            fail(control.path, "a read-only memo's text is selectable by mouse and keyboard, and "
                               "nothing else")
    elif flags is not None:
        fail(control.path, "text interaction flags on a memo that can be edited")


def tab_orders(form, controls, tabstops):
    """Each control's place in the Tab order among its siblings, from the
    form's one focus chain."""
    position = {}
    for index, name in enumerate(tabstops):
        if name not in controls:
            fail("tabstops", f"{name} is not a control of the form")
        if name in position:
            fail("tabstops", f"{name} is listed twice")
        position[name] = index

    def first(control):
        own = [position[control.name]] if control.name in position else []
        return min(own + [first(c) for c in control.children if first(c) is not None],
                   default=None)

    def last(control):
        own = [position[control.name]] if control.name in position else []
        return max(own + [last(c) for c in control.children if last(c) is not None],
                   default=None)

    orders = {form.name: -1}
    for control in controls.values():
        ranked = sorted((c for c in control.children if first(c) is not None), key=first)
        # The chain must finish one container before it moves on, or no
        # order among siblings can describe it.
        for before, after in zip(ranked, ranked[1:]):
            if last(before) > first(after):
                fail("tabstops", f"the chain goes back into {before.name} after {after.name}")
        for child in control.children:
            orders[child.name] = ranked.index(child) if child in ranked else -1
    return orders


def first_focus(rows):
    """The first control in Tab order that can take the focus when the
    window first shows: visible and enabled, inside visible and enabled
    containers, on the page shown at start; empty when there is none."""
    children = {}
    for row in rows:
        children.setdefault(row["parent"], []).append(row)

    def within(parent):
        pages = [r for r in children.get(parent, []) if r["kind"] == "TabSheet"]
        reachable = (r for r in children.get(parent, []) if r["tabOrder"] >= 0
                     and r["visible"] and r["enabled"]
                     and (r["kind"] != "TabSheet" or r is pages[0]))
        for row in sorted(reachable, key=lambda r: r["tabOrder"]):
            if row["tabStop"]:
                return row["name"]
            found = within(row["name"])
            if found:
                return found
        return ""

    return within(rows[0]["name"]) if rows else ""


def resolve(form, controls, tabstops):
    orders = tab_orders(form, controls, tabstops)
    rows = []
    geometry = None
    window = None

    for control in controls.values():
        row = {"name": control.name, "kind": control.kind,
               "parent": control.parent.name if control.parent else ""}
        if control.kind == "TabSheet":
            row["rect"] = None  # the page control's page, below
        else:
            rect = prop(control, "geometry", as_rect)
            if rect is None:
                fail(control.path, "no geometry")
            if rect[2] < 0 or rect[3] < 0:
                fail(control.path, "a negative size")
            row["rect"] = rect
        caption_property = {"Form": "windowTitle", "GroupBox": "title", "Button": "text",
                            "Label": "text", "Memo": "plainText"}.get(control.kind)
        if control.kind == "TabSheet":
            if control.tab_title is None:
                fail(control.path, "a page without a tab title")
            row["caption"] = control.tab_title
        else:
            row["caption"] = prop(control, caption_property, as_string, "") \
                if caption_property else ""
        row["font"] = resolve_font(control)
        row["fontColour"], row["background"], row["hideSelection"] = resolve_colours(control)
        row["alignment"] = resolve_alignment(control) if control.kind == "Label" else "Left"
        row["wordWrap"] = False
        row["windowed"] = prop(control, "windowed", as_bool, False)
        # Kept at its distance from the parent's left and top edges; a label
        # without anchors keeps its centre's place in proportion instead.
        row["anchored"] = prop(control, "anchored", as_bool, True)
        if control.kind == "Label":
            row["wordWrap"] = prop(control, "wordWrap", as_bool, False)
            if prop(control, "textFormat", as_enum, "AutoText", "Qt::") != "PlainText":
                fail(control.path, "a label's caption is plain text (textFormat PlainText)")
        row["visible"] = prop(control, "visible", as_bool, True)
        row["enabled"] = prop(control, "enabled", as_bool, True)
        row["tabOrder"] = orders[control.name]
        row["onClick"] = prop(control, "onClick", as_string, "")
        if control.kind == "Button" and not row["onClick"].isidentifier():
            if row["onClick"]:
                fail(control.path, f"the handler name '{row['onClick']}'")
        row["tabStop"] = resolve_tab_stop(control)
        if row["tabStop"] and row["tabOrder"] < 0:
            fail(control.path, "takes the focus but is not in the tab order (tabstops)")
        if control.kind == "Button":
            if prop(control, "autoDefault", as_bool, False):
                fail(control.path, "a button that becomes the default one when it has the "
                                   "focus (autoDefault)")
        row["isDefault"] = prop(control, "default", as_bool, False)
        row["bevel"], row["bevelWidth"] = resolve_bevel(control) \
            if control.kind in ("Panel", "Memo") else ("None", 0)
        row["readOnly"] = False
        row["scrollBars"] = "None"
        row["textMargin"] = None
        if control.kind == "Memo":
            resolve_memo(control, row)
            # Without a border there is nothing to keep the text clear of.
            row["textMargin"] = 0 if row["bevel"] == "None" else None
        row["picture"] = prop(control, "picture", as_number, 0)
        if control.kind == "Image" and row["picture"] not in (1, 2):
            fail(control.path, "an image shows stimulus picture 1 or 2 (picture)")

        if control.kind == "Form":
            x, y, width, height = row["rect"]
            if (x, y) != (0, 0):
                fail(control.path, "the form's geometry is its client area, from (0, 0)")
            minimum = prop(control, "minimumSize", as_size)
            maximum = prop(control, "maximumSize", as_size)
            if minimum == maximum == (width, height):
                resizable = False
            elif minimum is None and maximum is None:
                resizable = True
            else:
                fail(control.path, "the form is either fixed at its size (minimum and maximum "
                                   "size equal to it) or freely resizable")
            window = {"resizable": resizable}
            for flag in ("minimizeButton", "maximizeButton", "stayOnTop"):
                window[flag] = prop(control, flag, as_bool)
                if window[flag] is None:
                    fail(control.path, f"the form must say '{flag}'")
            indent = prop(control, "groupCaptionIndent", as_number)
        if control.kind == "PageControl":
            if geometry is not None:
                fail(control.path, "a second page control")
            if prop(control, "tabPosition", as_enum, "North", "QTabWidget::") != "North":
                fail(control.path, "the tabs run along the top edge")
            if prop(control, "currentIndex", as_number, 0) != 0:
                fail(control.path, "the first page shows at start")
            if prop(control, "usesScrollButtons", as_bool, True):
                fail(control.path, "the tabs run in one row without scroll buttons")
            tab_row = prop(control, "tabRowHeight", as_number)
            margin = prop(control, "paneMargin", as_number)
            page = prop(control, "pageSize", as_size)
            if tab_row is None or margin is None or page is None:
                fail(control.path, "the page control must give tabRowHeight, paneMargin and "
                                   "pageSize")
            _, _, width, height = row["rect"]
            # The page sits paneMargin inside the pane on every side, and the
            # pane hangs from the tab row.
            top = height - margin - page[1]
            if width - page[0] != 2 * margin or top - margin > tab_row or top < tab_row:
                fail(control.path, f"a page of {page[0]} x {page[1]} does not fit {margin} "
                                   f"pixels inside the pane below a tab row {tab_row} high")
            geometry = {"tabRowHeight": tab_row, "paneMargin": margin,
                        "page": (margin, top, page[0], page[1])}
        rows.append(row)

    if window is None:
        fail("form", "no form")
    if geometry is None:
        geometry = {"tabRowHeight": 0, "paneMargin": 0, "page": (0, 0, 0, 0)}
    has_groups = any(r["kind"] == "GroupBox" for r in rows)
    if has_groups and indent is None:
        fail(form.name, "group boxes need the form's groupCaptionIndent")
    geometry["groupCaptionIndent"] = indent or 0
    for row in rows:
        if row["kind"] == "TabSheet":
            row["rect"] = geometry["page"]
    window["firstFocus"] = first_focus(rows)
    return rows, geometry, window
