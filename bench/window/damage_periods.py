#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Repaint periods as the X server makes them, from its DAMAGE events.

    damage_periods.py --interval MS [--seconds S] [--until-pid PID] [--timeout S]

Listens on a connection of its own to the X server of $DISPLAY. Every window
created after it starts (a new top-level window and, at any depth, the
windows inside it, looked for every quarter second in the first three
seconds after the first one) gets a damage object; every change of a
window's pixels is taken with the time the listener read it (monotonic
clock) and the server's own millisecond time. Changes of one window less
than 3 ms apart are one repaint. Once PID has ended (or at SIGTERM, or after
--timeout seconds), for each window with at least 20 repaints, over the
first S seconds from its first repaint: the time between consecutive
repaints minus the window's designed period (the multiple of the tick
interval nearest to the median period), as median, p99 and max of its
absolute value, by the listener's clock and by the server's. One RESULT line
per window. Uses /usr/bin/python3 (python3-xlib).
"""
import argparse
import os
import select
import signal
import statistics
import sys
import time

from Xlib import X
from Xlib import display as xdisplay
from Xlib.ext import damage

BURST_NS = 3_000_000


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, int(fraction * (len(ordered) - 1) + 0.5))]


class Listener:
    def __init__(self):
        self.dpy = xdisplay.Display()
        if not self.dpy.has_extension(damage.extname):
            sys.exit("damage_periods: the X server has no DAMAGE extension")
        self.dpy.damage_query_version()
        self.root = self.dpy.screen().root
        self.before = set(w.id for w in self.root.query_tree().children)
        self.watched = {}  # damage object -> window id
        self.windows = {}  # window id -> geometry text
        self.events = {}  # window id -> [(read ns, server ms)]
        self.first_seen = None  # when the first new top-level window came

    def watch_new(self):
        def visit(window, depth):
            try:
                attributes = window.get_attributes()
                geometry = window.get_geometry()
                children = window.query_tree().children
            except Exception:  # the window went meanwhile
                return
            if window.id not in self.windows and attributes.win_class == X.InputOutput:
                self.windows[window.id] = (f"{geometry.width}x{geometry.height}"
                                           f"+{geometry.x}+{geometry.y} depth {depth}")
                self.watched[window.damage_create(damage.DamageReportRawRectangles)] = window.id
            for child in children:
                visit(child, depth + 1)

        for top in self.root.query_tree().children:
            if top.id not in self.before:
                if self.first_seen is None:
                    self.first_seen = time.monotonic()
                visit(top, 0)
        self.dpy.flush()

    def read(self):
        while self.dpy.pending_events():
            event = self.dpy.next_event()
            if event.type != self.dpy.extension_event.DamageNotify:
                continue
            window = self.watched.get(event.damage)
            if window is not None:
                self.events.setdefault(window, []).append(
                    (time.monotonic_ns(), event.timestamp))


def periods(events, interval_ms, seconds):
    bursts = []
    for read_ns, server_ms in events:
        if not bursts or read_ns - bursts[-1][0] >= BURST_NS:
            bursts.append((read_ns, server_ms))
    if not bursts:
        return None
    end = bursts[0][0] + int(seconds * 1e9)
    bursts = [b for b in bursts if b[0] <= end]
    if len(bursts) < 20:
        return None
    read_ms = [(b[1][0] - b[0][0]) / 1e6 for b in zip(bursts, bursts[1:])]
    server_ms = [((b[1][1] - b[0][1]) & 0xFFFFFFFF) for b in zip(bursts, bursts[1:])]
    designed = max(1, round(statistics.median(read_ms) / interval_ms)) * interval_ms
    read_error = [abs(p - designed) for p in read_ms]
    server_error = [abs(p - designed) for p in server_ms]
    return {
        "repaints": len(bursts),
        "designed_ms": designed,
        "err_median": percentile(read_error, 0.5),
        "err_p99": percentile(read_error, 0.99),
        "err_max": max(read_error),
        "server_err_p99": percentile(server_error, 0.99),
        "server_err_max": max(server_error),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--interval", type=int, required=True)
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--until-pid", type=int, default=0)
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    listener = Listener()
    ended = []
    signal.signal(signal.SIGTERM, lambda *_: ended.append(True))
    print("ready", flush=True)
    deadline = time.monotonic() + args.timeout
    next_scan = 0.0
    while time.monotonic() < deadline and not ended:
        # Windows are looked for only in the first seconds of the program
        # (its windows are all made by then): the queries cost the server.
        scanning = listener.first_seen is None or time.monotonic() < listener.first_seen + 3
        if scanning and time.monotonic() >= next_scan:
            listener.watch_new()
            next_scan = time.monotonic() + 0.25
        listener.read()
        if args.until_pid:
            try:
                os.kill(args.until_pid, 0)
            except ProcessLookupError:
                break
        select.select([listener.dpy.fileno()], [], [], 0.05)
    listener.read()
    for window, events in sorted(listener.events.items()):
        figures = periods(events, args.interval, args.seconds)
        if figures is None:
            continue
        print(f"window 0x{window:x} {listener.windows[window]}: {figures['repaints']} repaints, "
              f"designed {figures['designed_ms']} ms; |period - designed| median "
              f"{figures['err_median']:.3f}, p99 {figures['err_p99']:.3f}, max "
              f"{figures['err_max']:.3f} ms (server clock: p99 {figures['server_err_p99']}, "
              f"max {figures['server_err_max']} ms)")
        print("RESULT window=0x%x geometry=%s " % (window, listener.windows[window].split()[0]) +
              " ".join(f"{k}={v:.4g}" if isinstance(v, float) else f"{k}={v}"
                       for k, v in figures.items()), flush=True)


if __name__ == "__main__":
    main()
