# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the form description (a Qt Designer .ui file) and writes the form as
a plain C++ table of controls (app/form_table.h), for the front ends that do
not load the .ui themselves.

Every element, widget class and property of the .ui must be one this script
knows how to carry into the table, or one whose only allowed value the table
already implies (a label's plain text format). Anything else stops the build:
a property that one front end would apply and another would not see is how
two front ends drift apart.

Usage: generate_form_table.py FORM.ui OUTPUT.cpp
"""

import sys
import xml.etree.ElementTree as ET


class FormError(Exception):
    pass


KINDS = {
    "QTabWidget": "PageControl",
    "QFrame": "Panel",
    "QGroupBox": "GroupBox",
    "QPushButton": "Button",
    "QLabel": "Label",
    "QPlainTextEdit": "Memo",
}
# Custom widget classes, by their name without namespace.
CUSTOM_KINDS = {"PictureBox": ("Image", "QWidget")}

# Whether a widget of the kind takes the focus from the Tab key when the form
# does not say (Qt's default focus policy of the class).
DEFAULT_TAB_STOP = {"PageControl": True, "Button": True, "Memo": True}

# The properties each kind may carry. Dynamic properties (stdset="0") are the
# form's own additions, for what Qt's properties cannot say.
COMMON = {"geometry", "visible", "enabled"}
ALLOWED = {
    "Form": {"geometry", "minimumSize", "maximumSize", "palette", "font", "fontHeight",
             "windowTitle", "autoFillBackground", "stayOnTop", "minimizeButton",
             "maximizeButton", "groupCaptionIndent"},
    "PageControl": COMMON | {"tabPosition", "currentIndex", "usesScrollButtons", "font",
                             "fontHeight", "tabRowHeight", "paneMargin", "pageSize"},
    "TabSheet": {"autoFillBackground"},
    "Panel": COMMON | {"autoFillBackground", "palette", "frameShape", "frameShadow",
                       "lineWidth"},
    "GroupBox": COMMON | {"title", "font", "fontHeight"},
    "Button": COMMON | {"text", "onClick", "autoDefault", "default", "font", "fontHeight",
                        "focusPolicy"},
    "Label": COMMON | {"text", "textFormat", "alignment", "wordWrap", "focusPolicy",
                       "autoFillBackground", "palette", "font", "fontHeight"},
    "Image": COMMON | {"focusPolicy", "picture"},
    "Memo": COMMON | {"palette", "font", "fontHeight", "frameShape", "frameShadow",
                      "lineWidth", "verticalScrollBarPolicy", "horizontalScrollBarPolicy",
                      "lineWrapMode", "wordWrapMode", "readOnly", "textInteractionFlags",
                      "plainText"},
}
DYNAMIC = {"fontHeight", "onClick", "stayOnTop", "minimizeButton", "maximizeButton",
           "groupCaptionIndent", "tabRowHeight", "paneMargin", "pageSize", "picture"}

# Palette roles each kind may set, and what they mean in the table.
PALETTE_ROLES = {
    "Form": {"Window"},
    "Panel": {"Window"},
    "Label": {"Window", "WindowText"},
    "Memo": {"Base", "Highlight", "HighlightedText"},
}
PALETTE_GROUPS = ("active", "inactive", "disabled")


class Control:
    def __init__(self, name, kind, parent, path, cls):
        self.name = name
        self.cls = cls
        self.custom = cls.split("::")[-1] in CUSTOM_KINDS
        self.kind = kind
        self.parent = parent  # a Control, or None for the form
        self.path = path
        self.props = {}  # name -> (element holding the value)
        self.tab_title = None
        self.children = []


def fail(where, message):
    raise FormError(f"{where}: {message}")


# ---------------------------------------------------------------- values


def only_child(where, element):
    children = list(element)
    if len(children) != 1:
        fail(where, f"expected one value in <{element.tag}>")
    return children[0]


def no_attributes(where, element, allowed=()):
    for attribute in element.attrib:
        if attribute not in allowed:
            fail(where, f"<{element.tag}> has the attribute '{attribute}', which the table "
                        "cannot carry")


def typed(where, value, tag):
    if value.tag != tag:
        fail(where, f"expected <{tag}>, found <{value.tag}>")
    return value


def text_of(element):
    return element.text or ""


def as_string(where, value):
    typed(where, value, "string")
    no_attributes(where, value, ("notr",))
    if len(value):
        fail(where, "a string holds elements")
    return text_of(value)


def as_bool(where, value):
    typed(where, value, "bool")
    text = text_of(value).strip()
    if text not in ("true", "false"):
        fail(where, f"'{text}' is not true or false")
    return text == "true"


def as_number(where, value):
    typed(where, value, "number")
    try:
        return int(text_of(value).strip())
    except ValueError:
        fail(where, f"'{text_of(value)}' is not a whole number")


def as_enum(where, value, prefix):
    typed(where, value, "enum")
    text = text_of(value).strip()
    if not text.startswith(prefix):
        fail(where, f"'{text}' is not one of {prefix}*")
    return text[len(prefix):]


def as_set(where, value):
    typed(where, value, "set")
    return {flag.strip() for flag in text_of(value).split("|") if flag.strip()}


def fields(where, value, names):
    found = {}
    for child in value:
        if child.tag not in names or child.tag in found:
            fail(where, f"<{value.tag}> holds <{child.tag}>")
        try:
            found[child.tag] = int(text_of(child).strip())
        except ValueError:
            fail(where, f"<{child.tag}> is not a whole number")
    if set(found) != set(names):
        fail(where, f"<{value.tag}> lacks {', '.join(sorted(set(names) - set(found)))}")
    return [found[n] for n in names]


def as_rect(where, value):
    typed(where, value, "rect")
    return tuple(fields(where, value, ("x", "y", "width", "height")))


def as_size(where, value):
    typed(where, value, "size")
    return tuple(fields(where, value, ("width", "height")))


def as_colour(where, color):
    typed(where, color, "color")
    if color.get("alpha", "255") != "255":
        fail(where, "a colour that is not opaque")
    no_attributes(where, color, ("alpha",))
    return tuple(fields(where, color, ("red", "green", "blue")))


def as_palette(where, value):
    """{group: {role: (r, g, b)}} for the three colour groups."""
    typed(where, value, "palette")
    groups = {}
    for group in value:
        if group.tag not in PALETTE_GROUPS or group.tag in groups:
            fail(where, f"<palette> holds <{group.tag}>")
        roles = {}
        for colorrole in group:
            if colorrole.tag != "colorrole":
                fail(where, f"<{group.tag}> holds <{colorrole.tag}>")
            role = colorrole.get("role")
            no_attributes(where, colorrole, ("role",))
            brush = only_child(where, colorrole)
            typed(where, brush, "brush")
            if brush.get("brushstyle") != "SolidPattern":
                fail(where, f"the {role} brush is not a plain colour")
            no_attributes(where, brush, ("brushstyle",))
            if role in roles:
                fail(where, f"the {role} colour is given twice")
            roles[role] = as_colour(where, only_child(where, brush))
        groups[group.tag] = roles
    return groups


def as_font(where, value):
    typed(where, value, "font")
    font = {}
    for child in value:
        if child.tag in font:
            fail(where, f"<font> gives <{child.tag}> twice")
        if child.tag == "family":
            font["family"] = text_of(child)
        elif child.tag in ("bold", "italic"):
            if text_of(child).strip() not in ("true", "false"):
                fail(where, f"<{child.tag}> is not true or false")
            font[child.tag] = text_of(child).strip() == "true"
        else:
            # Point sizes, weights, underlines and the like have no place in
            # the table: heights are pixel heights (fontHeight).
            fail(where, f"<font> holds <{child.tag}>, which the table cannot carry")
    return font


# ---------------------------------------------------------------- reading


def read_widget(element, parent, path, controls):
    where = path
    if element.tag != "widget":
        fail(where, f"<{element.tag}> is not a widget")
    no_attributes(where, element, ("class", "name"))
    cls = element.get("class")
    name = element.get("name")
    if not name or not name.isidentifier() or not name.isascii():
        fail(where, f"a {cls} without a usable name")
    where = f"{path}/{name}" if path else name

    if parent is None:
        if cls != "QWidget":
            fail(where, f"the form is a {cls}, not a QWidget")
        kind = "Form"
    elif cls == "QWidget" and parent.kind == "PageControl":
        kind = "TabSheet"
    elif parent.kind == "PageControl":
        fail(where, f"a page control holds a {cls}; it holds pages only")
    elif cls in KINDS:
        kind = KINDS[cls]
    elif cls.split("::")[-1] in CUSTOM_KINDS:
        kind = CUSTOM_KINDS[cls.split("::")[-1]][0]
    else:
        fail(where, f"the widget class {cls} has no kind of control in the table")

    if name in controls:
        fail(where, "a second control of this name")
    control = Control(name, kind, parent, where, cls)
    controls[name] = control

    for child in element:
        if child.tag == "property":
            read_property(where, control, child)
        elif child.tag == "attribute":
            if kind != "TabSheet" or child.get("name") != "title":
                fail(where, f"the attribute '{child.get('name')}' is not a page's title")
            no_attributes(where, child, ("name",))
            control.tab_title = as_string(where, only_child(where, child))
        elif child.tag == "widget":
            if kind not in ("Form", "PageControl", "TabSheet", "Panel", "GroupBox"):
                fail(where, f"a {kind} holds a control")
            control.children.append(read_widget(child, control, where, controls))
        else:
            fail(where, f"<{child.tag}> (layouts, actions, items) has no place in the table")
    return control


def read_property(where, control, element):
    name = element.get("name")
    no_attributes(where, element, ("name", "stdset"))
    if name not in ALLOWED[control.kind]:
        fail(where, f"the property '{name}' of a {control.kind} has no place in the table")
    dynamic = element.get("stdset") == "0"
    if element.get("stdset") not in (None, "0"):
        fail(where, f"the property '{name}' has stdset=\"{element.get('stdset')}\"")
    if dynamic != (name in DYNAMIC):
        fail(where, f"the property '{name}' must {'' if name in DYNAMIC else 'not '}be dynamic "
                    "(stdset=\"0\")")
    if name in control.props:
        fail(where, f"the property '{name}' is given twice")
    control.props[name] = only_child(f"{where}.{name}", element)


def prop(control, name, reader, default=None, *args):
    value = control.props.get(name)
    if value is None:
        return default
    return reader(f"{control.path}.{name}", value, *args)


def read_ui(root):
    if root.tag != "ui":
        fail("form", "not a Qt Designer form (<ui>)")
    form = None
    class_name = None
    tabstops = []
    custom = {}
    for child in root:
        if child.tag == "class":
            class_name = text_of(child).strip()
        elif child.tag == "widget":
            if form is not None:
                fail("form", "a second top-level widget")
            controls = {}
            form = read_widget(child, None, "", controls)
        elif child.tag == "customwidgets":
            for widget in child:
                entry = {e.tag: text_of(e).strip() for e in widget}
                if widget.tag != "customwidget" or set(entry) != {"class", "extends", "header"}:
                    fail("customwidgets", "an entry other than class, extends and header")
                known = CUSTOM_KINDS.get(entry["class"].split("::")[-1])
                if known is None or known[1] != entry["extends"]:
                    fail("customwidgets", f"the widget class {entry['class']} is not known")
                custom[entry["class"]] = entry
        elif child.tag == "tabstops":
            for tabstop in child:
                if tabstop.tag != "tabstop":
                    fail("tabstops", f"<{tabstop.tag}>")
                tabstops.append(text_of(tabstop).strip())
        elif child.tag in ("resources", "connections"):
            if len(child):
                fail(child.tag, "the form binds events by handler name (onClick) only")
        else:
            fail("form", f"<{child.tag}> has no place in the table")
    if form is None:
        fail("form", "no widget")
    if class_name is None or class_name.split("::")[-1] != form.name:
        fail("form", f"<class> says {class_name}, the form is {form.name}")
    for control in controls.values():
        if control.custom and control.cls not in custom:
            fail(control.path, f"the widget class {control.cls} is not declared (customwidgets)")
    return form, controls, tabstops


# ---------------------------------------------------------------- resolving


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
        if control.kind == "Memo":
            resolve_memo(control, row)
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
    return rows, geometry, window


# ---------------------------------------------------------------- writing


def cpp_string(text):
    """A C++ string literal of the UTF-8 bytes, every byte outside printable
    ASCII as an octal escape (at most three digits, so never run on)."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F and char != "?":
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def cpp_bool(value):
    return "true" if value else "false"


def cpp_rect(rect):
    return "Rect{%d, %d, %d, %d}" % tuple(rect)


def cpp_colour(colour):
    return "std::nullopt" if colour is None else "Colour{%d, %d, %d}" % colour


def cpp_row(row):
    font = row["font"]
    return (
        "    {\n"
        f"        .name = {cpp_string(row['name'])},\n"
        f"        .kind = ControlKind::{row['kind']},\n"
        f"        .parent = {cpp_string(row['parent'])},\n"
        f"        .rect = {cpp_rect(row['rect'])},\n"
        f"        .caption = {cpp_string(row['caption'])},\n"
        f"        .font = Font{{{cpp_string(font['family'])}, {font['pixelHeight']}, "
        f"{cpp_bool(font['bold'])}, {cpp_bool(font['italic'])}}},\n"
        f"        .fontColour = {cpp_colour(row['fontColour'])},\n"
        f"        .background = {cpp_colour(row['background'])},\n"
        f"        .alignment = Alignment::{row['alignment']},\n"
        f"        .wordWrap = {cpp_bool(row['wordWrap'])},\n"
        f"        .visible = {cpp_bool(row['visible'])},\n"
        f"        .enabled = {cpp_bool(row['enabled'])},\n"
        f"        .tabOrder = {row['tabOrder']},\n"
        f"        .onClick = {cpp_string(row['onClick'])},\n"
        f"        .tabStop = {cpp_bool(row['tabStop'])},\n"
        f"        .isDefault = {cpp_bool(row['isDefault'])},\n"
        f"        .bevel = Bevel::{row['bevel']},\n"
        f"        .bevelWidth = {row['bevelWidth']},\n"
        f"        .readOnly = {cpp_bool(row['readOnly'])},\n"
        f"        .scrollBars = ScrollBars::{row['scrollBars']},\n"
        f"        .hideSelection = {cpp_bool(row['hideSelection'])},\n"
        f"        .picture = {row['picture']},\n"
        "    },\n"
    )


def cpp_source(rows, geometry, window, source_name):
    return (
        "// SPDX-FileCopyrightText: 2026 Somnolux developers\n"
        "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        f"// Written from {source_name} by generate_form_table.py at build time.\n"
        '#include "app/form_table.h"\n'
        "\n"
        "#include <algorithm>\n"
        "#include <array>\n"
        "\n"
        "namespace somnolux::app {\n"
        "namespace {\n"
        "\n"
        f"constexpr std::array<ControlDescription, {len(rows)}> kControls{{{{\n"
        + "".join(cpp_row(row) for row in rows)
        + "}};\n"
        "\n"
        "constexpr FormGeometry kGeometry{\n"
        f"    .tabRowHeight = {geometry['tabRowHeight']},\n"
        f"    .paneMargin = {geometry['paneMargin']},\n"
        f"    .page = {cpp_rect(geometry['page'])},\n"
        f"    .groupCaptionIndent = {geometry['groupCaptionIndent']},\n"
        "};\n"
        "\n"
        "constexpr FormWindow kWindow{\n"
        f"    .resizable = {cpp_bool(window['resizable'])},\n"
        f"    .minimizeButton = {cpp_bool(window['minimizeButton'])},\n"
        f"    .maximizeButton = {cpp_bool(window['maximizeButton'])},\n"
        f"    .stayOnTop = {cpp_bool(window['stayOnTop'])},\n"
        "};\n"
        "\n"
        "} // namespace\n"
        "\n"
        "std::span<const ControlDescription> form1Controls()\n"
        "{\n"
        "    return kControls;\n"
        "}\n"
        "\n"
        "const ControlDescription* findControl(std::string_view name)\n"
        "{\n"
        "    const auto* row = std::find_if(kControls.begin(), kControls.end(),\n"
        "                                   [name](const ControlDescription& c) { return c.name == name; });\n"
        "    return row == kControls.end() ? nullptr : row;\n"
        "}\n"
        "\n"
        "const FormGeometry& form1Geometry()\n"
        "{\n"
        "    return kGeometry;\n"
        "}\n"
        "\n"
        "const FormWindow& form1Window()\n"
        "{\n"
        "    return kWindow;\n"
        "}\n"
        "\n"
        "} // namespace somnolux::app\n"
    )


def generate(ui_text, source_name):
    try:
        root = ET.fromstring(ui_text)
    except ET.ParseError as error:
        raise FormError(f"not well-formed XML: {error}") from None
    form, controls, tabstops = read_ui(root)
    rows, geometry, window = resolve(form, controls, tabstops)
    return cpp_source(rows, geometry, window, source_name)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    ui_path, out_path = argv[1], argv[2]
    try:
        with open(ui_path, encoding="utf-8") as ui_file:
            source = generate(ui_file.read(), ui_path.replace("\\", "/").split("/")[-1])
    except FormError as error:
        print(f"{ui_path}: the form cannot become a table: {error}", file=sys.stderr)
        return 1
    with open(out_path, "w", encoding="utf-8", newline="\n") as out_file:
        out_file.write(source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
