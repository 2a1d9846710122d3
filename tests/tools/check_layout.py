#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the code's folders keep their doors.

Usage: check_layout.py SOURCE_DIR

Every include of the program's own sources (tests aside) must point down or
sideways, as the README's layout section has it: the engine knows nothing
above it, the layer below the front ends no front end, the platform and X11
code no Qt binding, the Win32 program nothing of the Linux one, and the X11
drawing is entered through its one header. Prints each include that breaks
a rule, and fails if there is one.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
DRAWING = "window/x11/drawing/"
DRAWING_DOOR = DRAWING + "server_drawing.h"

# (folder of the including file, folders it must not include from)
FORBIDDEN = [
    ("engine/", ["app/", "assets/", "window/", "bench/", "tools/"]),
    ("assets/", ["app/", "window/", "bench/"]),
    ("app/", ["assets/", "window/", "bench/"]),
    ("window/linux/", ["window/qt/", "window/x11/", "window/win32/"]),
    ("window/x11/", ["window/qt/", "window/linux/", "window/win32/"]),
    ("window/win32/", ["window/qt/", "window/x11/", "window/linux/"]),
    ("window/qt/", ["window/win32/"]),
]


def broken_rules(root: pathlib.Path, path: pathlib.Path, text: str):
    where = path.relative_to(root).as_posix()
    for included in INCLUDE.findall(text):
        for folder, banned in FORBIDDEN:
            if where.startswith(folder) and any(included.startswith(b) for b in banned):
                yield f"{where}: includes {included}, above or beside {folder}"
        if (included.startswith(DRAWING) and not where.startswith(DRAWING)
                and included != DRAWING_DOOR):
            yield f"{where}: includes {included}; the drawing's door is {DRAWING_DOOR}"


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    problems = []
    for top in ("engine", "assets", "app", "window", "bench", "tools", "packaging"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                problems += broken_rules(root, path, path.read_text(encoding="utf-8"))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layout")
        return 1
    print("every include keeps to the layout")
    return 0


if __name__ == "__main__":
    sys.exit(main())
