#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the Windows program under Wine, as a user runs it: on
a private desktop, driven by real key presses, checked from screen grabs and
exit codes.

    e2e_test.py CASE --program somnolux.exe --driver somnolux_e2e_driver.exe
                [--probe somnolux_window_probe.exe] --work DIR

CASE is one of: form, window, keyboard, endings, dpi, dpi_change, error_box,
tick_log, or several joined by + to share one desktop.
"""

import argparse
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from screen import Screen  # noqa: E402
from tick_log_run import run_tick_log  # noqa: E402
from wine_desktop import WINE, WineDesktop, wait_for  # noqa: E402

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


def reference_band(picture, scale=1):
    """The rows of the page's picture band with that picture shown, as RGB
    bytes, row by row, each picture pixel a scale x scale square: Image1's
    rows 0 to 248 over 255 columns, or Image2's rows 4 to 248 (its top four
    fall above the page) over 256 columns, where Image2 (x, y) is Image1
    (254 - y, 255 - x)."""
    rows = []
    if picture == 1:
        for y in range(SHOWN_ROWS * scale):
            rows.append(bytes(c for x in range(255 * scale)
                              for c in image1_pixel(x // scale, y // scale)))
    else:
        for y in range(4 * scale, SHOWN_ROWS * scale):
            rows.append(bytes(c for x in range(256 * scale)
                              for c in image1_pixel(254 - y // scale, 255 - x // scale)))
    return rows


REFERENCE = {}


def shown_picture(page, scale=1):
    """1 or 2 when that picture shows pixel for pixel; 0 when the band's
    middle shows no picture; None when unclear (a grab between two paints,
    or a wrong pixel)."""
    for picture in (1, 2):
        if (picture, scale) not in REFERENCE:
            REFERENCE[(picture, scale)] = reference_band(picture, scale)
        rows = REFERENCE[(picture, scale)]
        width = len(rows[0]) // 3
        if all(page.row_slice(PICTURE_LEFT * scale, y, width) == row for y, row in enumerate(rows)):
            return picture
    middle = page.pixel(352 * scale, 30 * scale)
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

    def page(self, scale=1, origin=None):
        """The first page as it shows, at the window's scale, from its
        designed place in the window or from `origin` (the client area's
        coordinates), where the system laid it out elsewhere."""
        x, y = self.screen.client_origin(self.window)
        left, top = origin or (PAGE_ORIGIN[0] * scale, PAGE_ORIGIN[1] * scale)
        return self.screen.grab(x + left, y + top, PAGE_SIZE[0] * scale, PAGE_SIZE[1] * scale)

    def watch(self, seconds, frame, scale=1, origin=None):
        """Grabs the page again and again until frame(page) is true (then
        True) or the time is up (then False)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if frame(self.page(scale, origin)):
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

# The page control on the form, and how far right of its left edge the tabs
# surely end (three short captions).
PAGE_CONTROL = (8, 8, 705, 281)
TABS_END = 200


def frame_top_edge(run):
    """The row of the window where the page control's frame runs along its
    top edge, unbroken from right of the tabs to the right-hand frame (its
    corner left out), or None when no row between the tab control's top and
    the page's shows it."""
    x, y = run.screen.client_origin(run.window)
    left, top, width, _ = PAGE_CONTROL
    grab = run.screen.grab(x + left + TABS_END, y + top, width - TABS_END - 4,
                           PAGE_ORIGIN[1] - top)
    for row in range(grab.height):
        if all(grab.pixel(column, row) != CREAM for column in range(grab.width)):
            return top + row
    return None


def watch_exercise(run, seconds, scale=1, enough=3, origin=None):
    """Watches the running exercise until each picture has shown, exact to
    the pixel, `enough` times and as many phrases have been seen between
    them; None then, else what was seen."""
    seen = {0: 0, 1: 0, 2: 0}
    phrases = set()
    changes = []
    last = [None]

    def frame(page):
        shown = shown_picture(page, scale)
        if shown is not None:
            seen[shown] += 1
            if shown != last[0]:
                changes.append(shown)
            last[0] = shown
        if shown == 0:
            # Between pictures the phrase shows whole, left of the band.
            phrases.add(page.row_slice(7 * scale, (48 + 36) * scale, (PICTURE_LEFT - 7) * scale))
        return (seen[1] >= enough and seen[2] >= enough and len(phrases) >= enough and
                len(changes) >= 2 * enough)

    if run.watch(seconds, frame, scale, origin):
        return None
    return "pictures seen %s, phrases %d, changes %s" % (seen, len(phrases), changes[:12])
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
        # The page stands below the frame's top edge: the line shows right
        # of the tabs, above the page.
        edge = frame_top_edge(run)
        failures.check(edge is not None, "the frame's top edge does not show right of the tabs",
                       run.screen.grab_window(run.window))
        print("  the frame's top edge on row %s of the window" % edge, flush=True)
        failures.check(desktop.press(run.window, START_AT_NORMAL_SPEED), "keys not delivered")

        wrong = watch_exercise(run, 30)
        page = run.page()
        failures.check(wrong is None, wrong, page)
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


def scaled(area, scale):
    return tuple(v * scale for v in area)


def case_dpi_change(args, desktop, screen, failures):
    """Windows tells the window that its density went from 96 to 192 dots
    per inch (as when it is moved to another monitor): once the window is
    up, every control stands in its scaled place with its scaled font; in
    the middle of an exercise, the whole window doubles, the pictures
    doubled without smoothing (exact pixels) and the exercise runs on;
    Alt+F4 then ends the program with 0."""
    check_form(args, desktop, screen, failures, "96 to 192 dpi", ["--change-dpi", "192"])
    run = Run(desktop, screen, args.driver, ["--change-dpi-running", "192"])
    try:
        if not failures.check(run.window, "no window came up"):
            return
        failures.check(screen.client_size(run.window) == CLIENT_SIZE,
                       "client area %s before the change, not %s" %
                       (screen.client_size(run.window), CLIENT_SIZE))
        failures.check(run.wait_idle(), "the first page was not drawn", run.page())
        failures.check(desktop.press(run.window, START_AT_NORMAL_SPEED), "keys not delivered")
        doubled = scaled(CLIENT_SIZE, 2)
        failures.check(wait_for(lambda: screen.client_size(run.window) == doubled, TIMEOUT),
                       "client area %s after the change, not %s" %
                       (screen.client_size(run.window), doubled))
        # The pictures keep their distance from the page's left and top
        # edges, wherever the tab control's display area puts the page at
        # the new density.
        probe = Probe(args, desktop)
        try:
            origin = window_state(probe)["page_origin"]
        finally:
            probe.close()
        failures.check(origin is not None, "no page found in the window at 192 dpi")
        wrong = watch_exercise(run, 30, scale=2, enough=2, origin=origin)
        page = run.page(2, origin)
        failures.check(wrong is None, "at 192 dpi: %s" % wrong, page)
        failures.check(ink(page, scaled(ABOVE_LABEL1_LEFT, 2)) == 0, "the start panel still shows",
                       page)
        desktop.press(run.window, ["alt+F4"])
        code = run.wait_exit()
        failures.check(code == 0, "Alt+F4 at 192 dpi: exit code %s, not 0" % code)
    finally:
        run.kill()


def message_boxes(args, desktop):
    """The message boxes on the desktop, as (caption, text...) tuples."""
    probe = subprocess.run([WINE, args.probe, "message-boxes"], env=desktop.env(),
                           capture_output=True, timeout=60)
    lines = probe.stdout.decode("utf-8", "replace").replace("\r", "").splitlines()
    return [tuple(line.split("\t")) for line in lines if line]


def case_error_box(args, desktop, screen, failures):
    """The system refuses the exercise's timer: the start shows the error
    box the Linux window shows for it, caption and text; Return dismisses
    it, the start panel stays up and the program goes on; Alt+F4 ends it
    with 0, as on Linux."""
    run = Run(desktop, screen, args.driver, ["--refuse-timer", "1"])
    try:
        if not failures.check(run.window, "no window came up"):
            return
        failures.check(run.wait_idle(), "the first page was not drawn", run.page())
        failures.check(not message_boxes(args, desktop), "a box is up before the start")
        failures.check(desktop.press(run.window, START_AT_NORMAL_SPEED), "keys not delivered")
        boxes = wait_for(lambda: message_boxes(args, desktop), TIMEOUT, pause=0.2)
        failures.check(boxes == [("Somnolux", "Not enough timers available")],
                       "the boxes on the desktop are %s" % boxes)
        box = wait_for(lambda: [w for w in desktop.find_windows() if w != run.window], TIMEOUT)
        if failures.check(box, "the box has no window of its own"):
            failures.check(desktop.press(box[0], ["Return"]), "Return not delivered to the box")
        failures.check(wait_for(lambda: not message_boxes(args, desktop), TIMEOUT),
                       "the box stayed up after Return")
        # The refused start leaves the program where it was.
        time.sleep(0.5)
        page = run.page()
        failures.check(ink(page, PANEL) > 0, "the start panel is gone", page)
        failures.check(shown_picture(page) == 0, "a picture came up", page)
        failures.check(run.process.poll() is None, "the program ended with the box")
        desktop.press(run.window, ["alt+F4"])
        code = run.wait_exit()
        failures.check(code == 0, "Alt+F4 after the box: exit code %s, not 0" % code)
    finally:
        run.kill()


def case_tick_log(args, desktop, screen, failures):
    """The tick log runs a short exercise in the real window and reports
    every tick: the count it was asked for, over about the time they take
    (coarse: this tells a dead or racing timer from a working one, not how
    punctual it is)."""
    for interval in (50, 20):
        code, text, figures = run_tick_log(desktop, args.driver, interval, 2)
        print(text, end="", flush=True)
        failures.check(code == 0, "tick log at %d ms: exit code %s" % (interval, code))
        ticks = figures.get("ticks", 0)
        failures.check(ticks == 2000 // interval, "tick log at %d ms: %s ticks, not %d" %
                       (interval, ticks, 2000 // interval))
        period = figures.get("period_mean", 0)
        failures.check(interval / 2 <= period <= interval * 3,
                       "tick log at %d ms: mean period %s ms" % (interval, period))


class Probe:
    """One window_probe that answers question after question."""

    def __init__(self, args, desktop):
        self.process = subprocess.Popen([WINE, args.probe, "serve"], env=desktop.env(),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)

    def ask(self, command):
        self.process.stdin.write(command.encode() + b"\n")
        self.process.stdin.flush()
        lines = []
        for line in self.process.stdout:
            line = line.decode("utf-8", "replace").rstrip("\r\n")
            if line == "end":
                break
            lines.append(line)
        return lines

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def window_state(probe, command="state"):
    """The Somnolux window from outside, as window_probe writes it: the
    selected page, the focused control and every window inside the form,
    each control as (class, visible, text length, text's start)."""
    state = {"page": None, "focus": None, "windows": [], "page_origin": None}
    for line in probe.ask(command):
        kind, _, rest = line.partition("\t" if "\t" in line else " ")
        if kind == "page":
            state["page"] = int(rest)
        elif kind == "focus":
            state["focus"] = tuple(rest.split("\t"))
        elif kind == "window":
            state["windows"].append(tuple(rest.split("\t")))
        elif kind == "pageorigin":
            state["page_origin"] = tuple(int(v) for v in rest.split("\t"))
    return state


def texts_and_containers(state):
    """What must never go: every text with its length, every page, panel
    and group box."""
    return sorted((w[0], w[2]) for w in state["windows"]
                  if w[0].lower() in ("edit", "somnoluxcontainer"))


# The key table both window tests drive (tests/key_table.json): the keys
# (a "hold" row holds the key down for two seconds), then the page, what
# has the focus and its text's start, and the clicks counted so far. What
# has the focus is a window of this class here.
FOCUS_CLASS = {"tab row": "SysTabControl32", "button": "Button", "text": "Edit"}


def key_table():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "key_table.json")
    with open(path, encoding="utf-8") as table:
        return [(row["keys"], row["page"], FOCUS_CLASS[row["focus"]], row["text"], row["clicks"])
                for row in json.load(table)["rows"]]


def press_keys(desktop, keys):
    """The keys as a user presses them, to the window that has the focus;
    "hold K" keeps K down for 2 s, so that the system repeats it."""
    for key in keys:
        if key.startswith("hold "):
            held = key[len("hold "):]
            ok = desktop.xdotool("keydown", held)
            time.sleep(2)
            ok = desktop.xdotool("keyup", held) and ok
        else:
            ok = desktop.xdotool("key", key)
        if not ok:
            return False
        time.sleep(0.15)
    return True


def case_keyboard(args, desktop, screen, failures):
    """The whole key table through the X server: after each row, the page,
    the focused control and the clicks so far are as the keyboard rules
    say, and no text, page or group is lost (Escape in a text closes
    nothing); then WM_CLOSE sent to every page, panel and group box closes
    none of them."""
    clicks = os.path.join(desktop.work_dir, "clicks.txt")
    if os.path.exists(clicks):
        os.remove(clicks)
    run = Run(desktop, screen, args.driver, ["--log-clicks", "Z:" + clicks.replace("/", "\\")])
    probe = Probe(args, desktop)
    try:
        if not failures.check(run.window, "no window came up"):
            return
        failures.check(run.wait_idle(), "the first page was not drawn", run.page())
        before = texts_and_containers(window_state(probe))
        failures.check(len([w for w in before if w[0] == "Edit"]) == 5,
                       "the five texts are not there: %s" % before)
        failures.check(desktop.press(run.window, []), "the window did not take the focus")
        for keys, page, focus_class, focus_text, clicked in key_table():
            if keys:
                failures.check(press_keys(desktop, keys), "%s not delivered" % keys)
            state = window_state(probe)
            focus = state["focus"] or ("none",)
            counted = open(clicks).read().count("click") if os.path.exists(clicks) else 0
            wanted = (page, focus_class.lower(), focus_text, clicked)
            seen = (state["page"], focus[0].lower(), focus[3] if len(focus) > 3 else "", counted)
            failures.check(seen == wanted, "after %s: page, focus, clicks %s, not %s" %
                           (keys, seen, wanted))
            now = texts_and_containers(state)
            failures.check(now == before, "after %s: texts and containers %s, were %s" %
                           (keys, now, before))
            print("  %-28s page %s, focus %s, clicks %s" % (keys, seen[0], focus, counted),
                  flush=True)
        after = texts_and_containers(window_state(probe, "close-containers"))
        failures.check(after == before, "WM_CLOSE to the containers: %s, were %s" %
                       (after, before))
        desktop.press(run.window, ["alt+F4"])
        code = run.wait_exit()
        failures.check(code == 0, "Alt+F4 after the keys: exit code %s, not 0" % code)
    finally:
        probe.close()
        run.kill()


# What a screen reader must find, exactly, with the class of window that
# says it (None: any): the hint texts of the first page and the help page's
# headings and credit line as static texts, the group captions on their
# groups. None of them takes the focus from Tab.
READABLE_TEXTS = [
    ("static", " Выбрать режим, запустить программу "),
    ("static", " При проведении занятия смотреть в точку в центре "),
    ("static", "  "),
    ("static", " Методика тренировки ОС  "),
    ("static", " © Разработчики Somnolux "),
    (None, " Программа "),
    (None, " Режим "),
    (None, " Бланк (25к) "),
]


def case_accessible(args, desktop, screen, failures):
    """Another process asks each window of the form for its accessible
    object and that object's name, as a screen reader does: every text the
    form shows that the exercise does not write is there, on a window that
    takes no focus."""
    run = Run(desktop, screen, args.program)
    try:
        if not failures.check(run.window, "no window came up"):
            return
        failures.check(run.wait_idle(), "the first page was not drawn", run.page())
        probe = subprocess.run([WINE, args.probe, "accessible"], env=desktop.env(),
                               capture_output=True, timeout=60)
        lines = probe.stdout.decode("utf-8", "replace").replace("\r", "").split("\n")
        named = [tuple(line.split("\t")[1:]) for line in lines if line.startswith("accessible\t")]
        failures.check(probe.returncode == 0 and named, "the probe found no form (exit code %s)" %
                       probe.returncode)
        for kind, text in READABLE_TEXTS:
            found = [(cls, tab) for cls, tab, name in named
                     if name == text and (kind is None or cls.lower() == kind)]
            failures.check(found, "no %s window is named %r; the names are %s" %
                           (kind or "", text, named))
            failures.check(all(tab == "0" for _, tab in found),
                           "the window named %r takes the focus from Tab" % text)
            print("  %-40r on %s" % (text, ", ".join(cls for cls, _ in found) or "nothing"),
                  flush=True)
        desktop.press(run.window, ["alt+F4"])
        run.wait_exit()
    finally:
        run.kill()


def check_form(args, desktop, screen, failures, label, arguments=()):
    """The driver compares every control it made with its row of the form
    table and writes the differences."""
    report = os.path.join(desktop.work_dir, "form-%s.txt" % label)
    if os.path.exists(report):
        os.remove(report)
    windows_path = "Z:" + report.replace("/", "\\")
    # The driver ends as soon as it has checked: waiting for its window to
    # be seen could miss it and wait in vain.
    process = desktop.start(args.driver, list(arguments) + ["--check-form", windows_path])
    try:
        code = process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        code = None
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    text = open(report, encoding="utf-8").read() if os.path.exists(report) else "(no report)"
    failures.check(code == 0 and text == "",
                   "%s: the controls differ from the form table (exit code %s):\n%s" %
                   (label, code, text))


def case_form(args, desktop, screen, failures):
    """Every property of the form table is applied to its control."""
    check_form(args, desktop, screen, failures, "96 dpi")


CASES = {"form": case_form, "window": case_window, "keyboard": case_keyboard,
         "endings": case_endings, "dpi": case_dpi,
         "dpi_change": case_dpi_change, "error_box": case_error_box, "tick_log": case_tick_log,
         "accessible": case_accessible}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", help="one case, or several joined by +, on one desktop")
    parser.add_argument("--program", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--probe")
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    cases = args.case.split("+")
    unknown = [case for case in cases if case not in CASES]
    if unknown:
        parser.error("no case %s; the cases are %s" %
                     (", ".join(unknown), ", ".join(sorted(CASES))))
    work = os.path.join(os.path.abspath(args.work), args.case.replace("+", "-"))
    failures = Failures(work)
    # A window at twice its size needs a wider screen than the form's own.
    screen = "1920x1200" if "dpi_change" in cases else "1280x1024"
    began = time.monotonic()
    with WineDesktop(work, log_pixels=144 if "dpi" in cases else None, screen=screen) as desktop:
        screen = Screen(desktop.display)
        try:
            for case in cases:
                print("==", case, "at %.1f s" % (time.monotonic() - began), flush=True)
                CASES[case](args, desktop, screen, failures)
        finally:
            screen.close()
    print("done at %.1f s" % (time.monotonic() - began))
    if failures.messages:
        print("%d failure(s)" % len(failures.messages))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
