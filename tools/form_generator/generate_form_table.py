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

# The build reads the sources; it leaves no compiled modules beside them.
sys.dont_write_bytecode = True

from cpp_writing import cpp_source, cpp_string
from ui_reading import read_ui
from ui_resolving import resolve
from ui_values import FormError

__all__ = ["FormError", "cpp_string", "generate", "main"]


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
