# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The widgets of the form description, each with the properties it gives.
Only the widget classes and properties listed here exist for the table."""

from ui_values import as_string, fail, no_attributes, only_child, text_of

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
                       "autoFillBackground", "palette", "font", "fontHeight", "windowed",
                       "anchored"},
    "Image": COMMON | {"focusPolicy", "picture"},
    "Memo": COMMON | {"palette", "font", "fontHeight", "frameShape", "frameShadow",
                      "lineWidth", "verticalScrollBarPolicy", "horizontalScrollBarPolicy",
                      "lineWrapMode", "wordWrapMode", "readOnly", "textInteractionFlags",
                      "plainText"},
}
DYNAMIC = {"fontHeight", "onClick", "stayOnTop", "minimizeButton", "maximizeButton",
           "groupCaptionIndent", "tabRowHeight", "paneMargin", "pageSize", "picture", "windowed",
           "anchored"}

# Palette roles each kind may set, and what they mean in the table.
PALETTE_ROLES = {
    "Form": {"Window"},
    "Panel": {"Window"},
    "Label": {"Window", "WindowText"},
    "Memo": {"Base", "Highlight", "HighlightedText"},
}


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
