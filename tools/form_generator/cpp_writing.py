# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The table as C++ source for app/form_table.h."""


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


def cpp_margin(margin):
    return "std::nullopt" if margin is None else str(margin)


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
        f"        .windowed = {cpp_bool(row['windowed'])},\n"
        f"        .anchored = {cpp_bool(row['anchored'])},\n"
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
        f"        .textMargin = {cpp_margin(row['textMargin'])},\n"
        "    },\n"
    )


def cpp_source(rows, geometry, window, source_name):
    return (
        # The written file carries the program's licence; the tags are split
        # here so that they are not read as this script's own.
        "// SPDX-" "FileCopyrightText: 2026 Somnolux developers\n"
        "// SPDX-" "License-Identifier: GPL-3.0-or-later\n"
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
        f"    .firstFocus = {cpp_string(window['firstFocus'])},\n"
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
