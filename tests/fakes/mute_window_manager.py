# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager that manages (it redirects the root window's
substructure, maps what asks to be mapped, configures what asks to be
configured, and names itself through its check window) and advertises the
frame-extents request, but answers that request badly: "silent" never
answers, "absurd" answers with a frame of 5000 pixels on every side, "late"
answers with a plausible frame (left 4, right 4, top 24, bottom 4) only
when it reads a line "answer" on its standard input, as late as its test
wants.
Usage: mute_window_manager.py silent|absurd|late (DISPLAY and XAUTHORITY
from the environment). Prints "ready", then "asked T", "mapped T" and
"answered T" (monotonic seconds) as it goes."""
import os
import select
import struct
import sys
import time

from Xlib import X, Xatom, display
from Xlib.support import unix_connect


def cookie_from_authority_file():
    """The first MIT-MAGIC-COOKIE-1 of $XAUTHORITY, whatever host it names
    (python-xlib skips entries for any host, which test servers write)."""
    with open(os.environ["XAUTHORITY"], "rb") as authority:
        data = authority.read()
    at = 2
    while at < len(data):
        fields = []
        for _ in range(4):
            length, = struct.unpack_from(">H", data, at)
            fields.append(data[at + 2:at + 2 + length])
            at += 2 + length
        if fields[2] == b"MIT-MAGIC-COOKIE-1":
            return fields[3]
        at += 2
    return b""


cookie = cookie_from_authority_file()
unix_connect.get_auth = lambda *_: (b"MIT-MAGIC-COOKIE-1", cookie)
mode = sys.argv[1]
connection = display.Display()
root = connection.screen().root
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
connection.sync()  # fails here if another window manager runs

atom = connection.intern_atom
check = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
check.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"mute")
root.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                     [atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS")])
connection.sync()
print("ready", flush=True)

request = atom("_NET_REQUEST_FRAME_EXTENTS")
geometry_bits = [(X.CWX, "x"), (X.CWY, "y"), (X.CWWidth, "width"), (X.CWHeight, "height"),
                 (X.CWBorderWidth, "border_width")]
asking = []  # the windows that asked, for a late answer


def say_frame(window, extents):
    window.change_property(atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, extents)
    connection.flush()


def next_event():
    """The next X event; in the meantime a line "answer" on standard input
    answers every window that has asked."""
    while mode == "late" and not connection.pending_events():
        ready, _, _ = select.select([connection.fileno(), sys.stdin], [], [])
        if sys.stdin in ready:
            line = sys.stdin.readline()
            if not line:
                sys.exit(0)
            if line.strip() == "answer":
                for window in asking:
                    say_frame(window, [4, 4, 24, 4])
                print(f"answered {time.monotonic():.3f}", flush=True)
    return connection.next_event()


while True:
    event = next_event()
    if event.type == X.ClientMessage and event.client_type == request:
        print(f"asked {time.monotonic():.3f}", flush=True)
        if mode == "absurd":
            say_frame(event.window, [5000, 5000, 5000, 5000])
        asking.append(event.window)
    elif event.type == X.MapRequest:
        event.window.map()
        connection.flush()
        print(f"mapped {time.monotonic():.3f}", flush=True)
    elif event.type == X.ConfigureRequest:
        changes = {name: getattr(event, name) for bit, name in geometry_bits
                   if event.value_mask & bit}
        event.window.configure(**changes)
        connection.flush()
