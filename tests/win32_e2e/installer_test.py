#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer's round trip under Wine, silent both ways: install, the
entry in the list of installed programs, the program started from its
Start-menu shortcut and closed with exit code 0; with the program running,
and with a file held open by another program, installing again and
uninstalling fail with their exit codes and change nothing; then uninstall,
after which nothing of it is left, and the uninstaller's temporary copy is
left to the system to remove at the next start; an install into folders it
makes, whose uninstall removes them again, but not a folder that was there.

    installer_test.py --installer Somnolux-<version>-setup.exe --version V
                      --probe somnolux_window_probe.exe --work DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_desktop import WINE, WineDesktop, wait_for  # noqa: E402

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Somnolux"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Somnolux.lnk"
INSTALLED_DIR = r"C:\Program Files\Somnolux"
SESSION_MANAGER = r"HKLM\System\CurrentControlSet\Control\Session Manager"
EXIT_RUNNING = 3
EXIT_LOCKED = 4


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


def on_disk(paths):
    """Each path's size and time of change, or None where it is missing."""
    return {path: (os.stat(path).st_size, os.stat(path).st_mtime_ns)
            if os.path.exists(path) else None for path in paths}


def refused_both_ways(desktop, installer, expected, why, check, installed):
    """Installing again and uninstalling (in place, so that its own exit
    code comes back) end with `expected` and change nothing on disk nor in
    the installed-programs entry."""
    before = on_disk(installed)
    entry = registry_values(desktop, UNINSTALL_KEY)
    code = desktop.wine([installer, "/S"], timeout=300)
    check(code == expected, "silent install %s: exit code %s, not %s" % (why, code, expected))
    check(on_disk(installed) == before, "silent install %s changed %s" % (
        why, [p for p, v in on_disk(installed).items() if v != before[p]]))
    # _?= must come last and unquoted, spaces and all, which Wine's own
    # command line never gives: a batch file does.
    batch = os.path.join(desktop.prefix, "drive_c", "uninstall-in-place.bat")
    with open(batch, "w", newline="\r\n") as script:
        script.write('@"%s\\uninstall.exe" /S _?=%s\n@exit /b %%ERRORLEVEL%%\n' %
                     (INSTALLED_DIR, INSTALLED_DIR))
    code = desktop.wine(["cmd", "/c", r"C:\uninstall-in-place.bat"], timeout=300)
    check(code == expected, "silent uninstall %s: exit code %s, not %s" % (why, code, expected))
    check(on_disk(installed) == before, "silent uninstall %s changed %s" % (
        why, [p for p, v in on_disk(installed).items() if v != before[p]]))
    check(registry_values(desktop, UNINSTALL_KEY) == entry,
          "silent uninstall %s changed the installed-programs entry" % why)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--probe", required=True)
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

        installer = os.path.abspath(args.installer)
        # The installed program running: both refuse.
        running = desktop.start(os.path.join(program_dir, "somnolux.exe"))
        try:
            if check(desktop.find_window(timeout=60), "the installed program did not start"):
                refused_both_ways(desktop, installer, EXIT_RUNNING, "while Somnolux runs", check,
                                  installed)
                check(desktop.close_window(), "the close was not asked")
                check(running.wait(60) == 0, "the installed program did not end with 0")
        finally:
            if running.poll() is None:
                running.kill()
                running.wait()

        # A file held open by another program: both refuse.
        holder = subprocess.Popen([WINE, args.probe, "hold", INSTALLED_DIR + r"\LICENSE.txt"],
                                  env=desktop.env(), stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        try:
            said = holder.stdout.readline().strip()
            if check(said == b"held", "the licence was not held: %r, %s" % (said, holder.poll())):
                refused_both_ways(desktop, installer, EXIT_LOCKED, "with the licence held", check,
                                  installed)
        finally:
            holder.kill()
            holder.wait()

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
        # The copy the uninstaller ran from, Un.exe in a ~nsuN.tmp folder of
        # the temporary folder, cannot delete itself: NSIS leaves the file
        # and the folder to the system to delete at the next start.
        pending = subprocess.run([WINE, "reg", "query", SESSION_MANAGER, "/v",
                                  "PendingFileRenameOperations"], env=desktop.env(),
                                 capture_output=True, text=True, errors="replace", timeout=120)
        check("~nsu" in pending.stdout.lower(),
              "the uninstaller's copy is not left to the next start: %r" % pending.stdout)

        # Into folders the install makes, beside one that was there: the
        # uninstall removes what the install made, not what was there.
        keep = os.path.join(drive_c, "Keep")
        shutil.rmtree(keep, ignore_errors=True)  # from an earlier run in this prefix
        os.makedirs(keep)
        made = os.path.join(keep, "New", "Deeper")
        code = desktop.wine([installer, "/S", r"/D=C:\Keep\New\Deeper\Somnolux"], timeout=300)
        check(code == 0, "silent install into new folders: exit code %s" % code)
        check(os.path.isfile(os.path.join(made, "Somnolux", "somnolux.exe")),
              "not installed into the new folders")
        code = desktop.wine([r"C:\Keep\New\Deeper\Somnolux\uninstall.exe", "/S"], timeout=300)
        check(code == 0, "silent uninstall from new folders: exit code %s" % code)
        gone = wait_for(lambda: not os.path.exists(os.path.join(keep, "New")), 120, pause=0.5)
        check(gone, "left after uninstall: %s" % [
            os.path.join(root, name) for root, dirs, files in os.walk(keep)
            for name in dirs + files])
        check(os.path.isdir(keep), "the folder that was there before was removed")

    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
