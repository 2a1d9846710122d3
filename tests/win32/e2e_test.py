#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the Windows program under Wine, as a user runs it: on
a private desktop, driven by real key presses, checked from screen grabs and
exit codes.

    e2e_test.py CASE --program somnolux.exe --driver somnolux_e2e_driver.exe --work DIR

CASE is one of: form, window, endings, dpi.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from screen import Screen  # noqa: E402
from wine_desktop import WineDesktop, wait_for  # noqa: E402

# The designed layout, written out once here and independent of the
# program's own table: a wrong value there still fails here.
CLIENT_SIZE = (724, 295)
# The first page's top-left corner in the window: the page control at
# (8, 8), its page below a 22-pixel tab row inside a 4-pixel margin.
PAGE_ORIGIN = (12, 32)
PAGE_SIZE = (697, 253)
PANEL = (0, 8, 537, 105)
LABEL1 = (7, 48, 690, 73)
LABEL2 = (7, 137, 690, 73)
CREAM = (255, 251, 240)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
PICTURE_LEFT = 224
# Where the panel stands above Label1, left of the pictures' band.
ABOVE_LABEL1_LEFT = (0, 8, PICTURE_LEFT, 40)
SHOWN_ROWS = 249  # both picture controls are 249 high, Image2 4 pixels higher

TIMEOUT = 60


def image1_pixel(x, y):
    """The first picture by its rule: red where x + y <= 253, blue beyond,
    the colours exchanged inside the two crossed lemniscates of half-length
    98 about (128, 125.5), in doubled coordinates to stay in integers."""
    half_red = x + y <= 253
    dx, dy = 2 * x - 256, 2 * y - 251
    s, d = dx * dx + dy * dy, dx * dx - dy * dy
    inside = s * s <= 196 * 196 * abs(d)
    return RED if half_red != inside else BLUE


def reference_band(picture):
    """The rows of the page's picture band with that picture shown, as RGB
    bytes, row by row: Image1's rows 0 to 248 over 255 columns, or Image2's
    rows 4 to 248 (its top four fall above the page) over 256 columns, where
    Image2 (x, y) is Image1 (254 - y, 255 - x)."""
    rows = []
    if picture == 1:
        for y in range(SHOWN_ROWS):
            rows.append(bytes(c for x in range(255) for c in image1_pixel(x, y)))
    else:
        for y in range(4, SHOWN_ROWS):
            rows.append(bytes(c for x in range(256) for c in image1_pixel(254 - y, 255 - x)))
    return rows


REFERENCE = {}


def shown_picture(page):
    """1 or 2 when that picture shows pixel for pixel; 0 when the band's
    middle shows no picture; None when unclear (a grab between two paints,
    or a wrong pixel)."""
    if not REFERENCE:
        REFERENCE[1] = reference_band(1)
        REFERENCE[2] = reference_band(2)
    for picture, rows in REFERENCE.items():
        width = len(rows[0]) // 3
        if all(page.row_slice(PICTURE_LEFT, y, width) == row for y, row in enumerate(rows)):
            return picture
    middle = page.pixel(352, 30)
    return 0 if middle == CREAM else None


def ink(page, area, colour=None):
    """Pixels in the area that are not cream (or are exactly `colour`)."""
    x0, y0, width, height = area
    count = 0
    for y in range(max(y0, 0), min(y0 + height, page.height)):
        row = page.row_slice(x0, y, width)
        for i in range(0, len(row), 3):
            pixel = tuple(row[i:i + 3])
            if (colour is None and pixel != CREAM) or pixel == colour:
                count += 1
    return count


class Run:
    """One start of the program on the desktop."""

    def __init__(self, desktop, screen, program, arguments=()):
        self.desktop = desktop
        self.screen = screen
        self.process = desktop.start(program, arguments)
        self.window = desktop.find_window(timeout=TIMEOUT)

    def wait_idle(self, timeout=TIMEOUT):
        """Until the first page is drawn: cream around the start panel's
        texts (before its first paint the window is black)."""
        def drawn():
            page = self.page()
            return page.pixel(PAGE_SIZE[0] - 1, PAGE_SIZE[1] - 1) == CREAM and ink(page, PANEL) > 0
        return wait_for(drawn, timeout, pause=0.1)

    def page(self):
        x, y = self.screen.client_origin(self.window)
        return self.screen.grab(x + PAGE_ORIGIN[0], y + PAGE_ORIGIN[1], *PAGE_SIZE)

    def watch(self, seconds, frame):
        """Grabs the page again and again until frame(page) is true (then
        True) or the time is up (then False)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if frame(self.page()):
                return True
        return False

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except Exception:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Failures:
    def __init__(self, work):
        self.messages = []
        self.work = work

    def check(self, condition, message, page=None):
        if condition:
            return True
        if page is not None:
            name = os.path.join(self.work, "failed-%d.png" % len(self.messages))
            page.save_png(name)
            message += " (grab kept in %s)" % name
        self.messages.append(message)
        print("FAIL:", message, flush=True)
        return False


START_AT_NORMAL_SPEED = ["Tab", "space"]
SWITCH_SPEED = ["Tab", "Tab", "space"]
START_AT_EXTRA_SPEED = SWITCH_SPEED + ["Tab", "Tab", "space"]


def case_window(args, desktop, screen, failures):
    """The window as the form gives it; the lucid-dream exercise started by
    the keyboard alternates the two pictures, exact to the pixel, and
    changes the phrases; Alt+F4 ends the program with 0."""
    run = Run(desktop, screen, args.program)
    try:
        if not failures.check(run.window, "no window came up"):
            return
        failures.check(screen.client_size(run.window) == CLIENT_SIZE,
                       "client area %s, not %s" % (screen.client_size(run.window), CLIENT_SIZE))
        failures.check(run.wait_idle(), "the first page was not drawn", run.page())
        idle = run.page()
        failures.check(ink(idle, PANEL) > 0, "the start panel does not show", idle)
        failures.check(ink(idle, LABEL2) == 0, "the page below the panel is not cream", idle)
        failures.check(desktop.press(run.window, START_AT_NORMAL_SPEED), "keys not delivered")

        seen = {0: 0, 1: 0, 2: 0}
        phrases = set()
        changes = []
        last = [None]

        def frame(page):
            shown = shown_picture(page)
            if shown is not None:
                seen[shown] += 1
                if shown != last[0]:
                    changes.append(shown)
                last[0] = shown
            if shown == 0:
                # Between pictures the phrase shows whole, left of the band.
                phrases.add(page.row_slice(7, 48 + 36, PICTURE_LEFT - 7))
            return seen[1] >= 3 and seen[2] >= 3 and len(phrases) >= 3 and len(changes) >= 6

        done = run.watch(30, frame)
        page = run.page()
        failures.check(done, "pictures seen %s, phrases %d, changes %s" %
                       (seen, len(phrases), changes[:12]), page)
        failures.check(ink(page, ABOVE_LABEL1_LEFT) == 0, "the start panel still shows", page)

        desktop.press(run.window, ["alt+F4"])
        code = run.wait_exit()
        failures.check(code == 0, "Alt+F4: exit code %s, not 0" % code)
    finally:
        run.kill()


ENDINGS = [
    # name, driver arguments, keys, state, limit in ms (0: the window is closed)
    ("closed in Idle", None, [], "idle", 0),
    ("closed in Idle, extra speed chosen", None, SWITCH_SPEED, "idle", 0),
    ("closed while Lucid running", None, START_AT_NORMAL_SPEED, "lucid", 0),
    ("closed while Lucid running, started by Return", None, ["Tab", "Return"], "lucid", 0),
    ("closed while Lucid running, arrows kept in the group", None, ["Tab", "Right", "space"],
     "lucid", 0),
    ("closed while Treatment running", ["--start", "treatment"], [], "treatment", 0),
    ("limit reached", ["--limit-ms", "1000"], START_AT_NORMAL_SPEED, "lucid", 1000),
    ("limit reached at extra speed", ["--limit-ms", "1000"], START_AT_EXTRA_SPEED, "lucid", 1000),
]


def confirm_state(run, state):
    """What is wrong with the screen for that state, or None."""
    if state == "idle":
        # Nothing is to change: the panel stays for a quiet while.
        gone = run.watch(0.5, lambda page: ink(page, ABOVE_LABEL1_LEFT) == 0)
        return "the start panel is gone" if gone else None
    if state == "lucid":
        up = run.watch(30, lambda page: shown_picture(page) in (1, 2))
        return None if up else "no picture came up"
    # Treatment: the panel gone, the running phrases in red in Label1 and,
    # from the 42nd tick on, a focus phrase in blue in Label2; no picture.
    found = {"red": False, "blue": False, "picture": False}

    def frame(page):
        if ink(page, ABOVE_LABEL1_LEFT) != 0:
            return False
        found["picture"] = found["picture"] or shown_picture(page) in (1, 2)
        found["red"] = found["red"] or ink(page, LABEL1, RED) > 0
        found["blue"] = found["blue"] or ink(page, LABEL2, BLUE) > 0
        return found["picture"] or (found["red"] and found["blue"])

    run.watch(30, frame)
    if found["picture"]:
        return "a picture came up"
    return None if found["red"] and found["blue"] else "treatment: %s" % found


def case_endings(args, desktop, screen, failures):
    """Every way the program ends by the user's hand or by the exercise
    limit: always exit code 0."""
    for name, arguments, keys, state, limit in ENDINGS:
        print("--", name, flush=True)
        program = args.driver if arguments else args.program
        run = Run(desktop, screen, program, arguments or [])
        try:
            if not failures.check(run.window, name + ": no window came up"):
                continue
            if state != "treatment":
                failures.check(run.wait_idle(), name + ": the first page was not drawn")
            if limit:
                # The limit counts from the start of the exercise.
                failures.check(run.wait_exit(limit / 1000 + 0.5) is None,
                               name + ": ended before the exercise started")
            since_keys = time.monotonic()
            if keys:
                failures.check(desktop.press(run.window, keys), name + ": keys not delivered")
            wrong = confirm_state(run, state)
            failures.check(wrong is None, "%s: %s" % (name, wrong), run.page())
            if limit == 0:
                failures.check(desktop.close_window(), name + ": the close was not asked")
                code = run.wait_exit()
            else:
                code = run.wait_exit(limit / 1000 + TIMEOUT)
                elapsed = time.monotonic() - since_keys
                failures.check(elapsed >= limit / 1000,
                               "%s: ended %.3f s after the start" % (name, elapsed))
            failures.check(code == 0, "%s: exit code %s, not 0" % (name, code))
        finally:
            run.kill()


def case_dpi(args, desktop, screen, failures):
    """At 144 dots per inch the whole window scales by 1.5, the pictures
    without smoothing: every screen pixel of a picture is pure red or blue."""
    run = Run(desktop, screen, args.program)
    try:
        if not failures.check(run.window, "no window came up"):
            return
        size = screen.client_size(run.window)
        # Half pixels round up, as the system's own scaling does.
        expected = tuple((v * 3 + 1) // 2 for v in CLIENT_SIZE)
        failures.check(size == expected, "client area %s at 144 dpi, not %s" % (size, expected))
        x, y = screen.client_origin(run.window)
        failures.check(wait_for(lambda: screen.grab(x + size[0] - 5, y + size[1] - 5, 1, 1).pixel(0, 0)
                                == CREAM, TIMEOUT), "the window was not drawn")
        desktop.press(run.window, START_AT_NORMAL_SPEED)
        x, y = screen.client_origin(run.window)
        origin = (x + PAGE_ORIGIN[0] * 3 // 2, y + PAGE_ORIGIN[1] * 3 // 2)
        band = (origin[0] + PICTURE_LEFT * 3 // 2 + 20, origin[1] + 20, 300, 300)

        def picture_up():
            grab = screen.grab(*band)
            colours = {grab.pixel(i, j) for i in range(0, 300, 3) for j in range(0, 300, 3)}
            return grab if colours <= {RED, BLUE} and len(colours) == 2 else None

        grab = wait_for(picture_up, 30, pause=0.01)
        failures.check(grab is not None, "no picture without smoothing came up",
                       screen.grab(*band))
        desktop.press(run.window, ["alt+F4"])
        failures.check(run.wait_exit() == 0, "exit code not 0")
    finally:
        run.kill()
    # Every control in its scaled place, with its scaled font.
    check_form(args, desktop, screen, failures, "144 dpi")


def check_form(args, desktop, screen, failures, label):
    """The driver compares every control it made with its row of the form
    table and writes the differences."""
    report = os.path.join(desktop.work_dir, "form-%s.txt" % label)
    if os.path.exists(report):
        os.remove(report)
    windows_path = "Z:" + report.replace("/", "\\")
    run = Run(desktop, screen, args.driver, ["--check-form", windows_path])
    try:
        code = run.wait_exit()
        text = open(report, encoding="utf-8").read() if os.path.exists(report) else "(no report)"
        failures.check(code == 0 and text == "",
                       "%s: the controls differ from the form table (exit code %s):\n%s" %
                       (label, code, text))
    finally:
        run.kill()


def case_form(args, desktop, screen, failures):
    """Every property of the form table is applied to its control."""
    check_form(args, desktop, screen, failures, "96 dpi")


CASES = {"form": case_form, "window": case_window, "endings": case_endings, "dpi": case_dpi}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--program", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = os.path.join(os.path.abspath(args.work), args.case)
    failures = Failures(work)
    with WineDesktop(work, log_pixels=144 if args.case == "dpi" else None) as desktop:
        screen = Screen(desktop.display)
        try:
            CASES[args.case](args, desktop, screen, failures)
        finally:
            screen.close()
    if failures.messages:
        print("%d failure(s)" % len(failures.messages))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
