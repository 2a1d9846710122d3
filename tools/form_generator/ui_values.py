# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The values of a Qt Designer form's properties, read strictly: anything
but the shapes the form uses is an error, never a guess."""


PALETTE_GROUPS = ("active", "inactive", "disabled")


class FormError(Exception):
    pass


def fail(where, message):
    raise FormError(f"{where}: {message}")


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
