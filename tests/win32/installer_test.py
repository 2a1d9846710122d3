#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer's round trip under Wine, silent both ways: install, the
entry in the list of installed programs, the program started from its
Start-menu shortcut and closed with exit code 0, then uninstall, after
which nothing of it is left.

    installer_test.py --installer Somnolux-<version>-setup.exe --version V --work DIR
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_desktop import WINE, WineDesktop, wait_for  # noqa: E402

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Somnolux"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Somnolux.lnk"


def registry_values(desktop, key):
    """The values under a key as {name: text}, or None without the key."""
    query = subprocess.run([WINE, "reg", "query", key], env=desktop.env(), capture_output=True,
                           text=True, errors="replace", timeout=120)
    if query.returncode != 0:
        return None
    values = {}
    for line in query.stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2].strip()
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)
            print("FAIL:", message, flush=True)
        return condition

    with WineDesktop(os.path.join(args.work, "installer")) as desktop:
        drive_c = os.path.join(desktop.prefix, "drive_c")
        program_dir = os.path.join(drive_c, "Program Files", "Somnolux")
        shortcut = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu",
                                "Programs", "Somnolux.lnk")
        installed = [os.path.join(program_dir, name)
                     for name in ("somnolux.exe", "uninstall.exe", "LICENSE.txt")] + [shortcut]

        code = desktop.wine([os.path.abspath(args.installer), "/S"], timeout=300)
        check(code == 0, "silent install: exit code %s" % code)
        for path in installed:
            check(os.path.isfile(path), "not installed: " + path)
        values = registry_values(desktop, UNINSTALL_KEY) or {}
        expected = {"DisplayName": "Somnolux", "DisplayVersion": args.version,
                    "Publisher": "Somnolux developers",
                    "DisplayIcon": r"C:\Program Files\Somnolux\somnolux.exe,0",
                    "QuietUninstallString": r'"C:\Program Files\Somnolux\uninstall.exe" /S'}
        for name, value in expected.items():
            check(values.get(name) == value,
                  "installed programs: %s is %r, not %r" % (name, values.get(name), value))
        size = int(values.get("EstimatedSize", "0"), 0)
        check(size > 0, "installed programs: no size")

        # Started from the shortcut as the Start menu starts it; the window
        # closed by the window manager; start /wait hands on the exit code.
        start = subprocess.Popen([WINE, "start", "/wait", SHORTCUT], env=desktop.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = desktop.find_window(timeout=60)
            if check(window, "no window from the shortcut"):
                time.sleep(0.5)
                check(desktop.close_window(), "the close was not asked")
                code = start.wait(60)
                check(code == 0, "started from the shortcut: exit code %s" % code)
        finally:
            if start.poll() is None:
                start.kill()
                start.wait()

        code = desktop.wine([r"C:\Program Files\Somnolux\uninstall.exe", "/S"], timeout=300)
        check(code == 0, "silent uninstall: exit code %s" % code)
        # The uninstaller hands its work to a copy of itself and returns
        # before that copy has finished: wait for the end result.
        gone = wait_for(lambda: not os.path.exists(program_dir) and not os.path.exists(shortcut)
                        and registry_values(desktop, UNINSTALL_KEY) is None, 120, pause=0.5)
        check(gone, "left after uninstall: %s%s" % (
            [p for p in installed + [program_dir] if os.path.exists(p)],
            " and the installed-programs entry"
            if registry_values(desktop, UNINSTALL_KEY) is not None else ""))

    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
