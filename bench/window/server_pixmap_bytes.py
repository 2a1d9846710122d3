#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pixmap bytes the X server holds for one process's connections.

    server_pixmap_bytes.py --pid PID [--every S] [--seconds S]

Asks the X server of $DISPLAY (X-Resource, as xrestop does) for the pixmap
bytes of every client whose local process is PID, every S seconds (once
without --every) for as long as the process lives or --seconds allow, and
prints one line per sample ("SAMPLE seconds bytes") and a RESULT line with
the first, last and largest sample. Uses /usr/bin/python3 (python3-xlib).
"""
import argparse
import os
import sys
import time

from Xlib import display as xdisplay
from Xlib.ext import res


def pixmap_bytes(dpy, pid):
    total, found = 0, False
    for client in dpy.res_query_clients().clients:
        ask = [{"client": client.resource_base, "mask": res.LocalClientPIDMask}]
        ids = dpy.res_query_client_ids(ask).ids
        if any(value.value and value.value[0] == pid for value in ids):
            reply = dpy.res_query_client_pixmap_bytes(client.resource_base)
            total += reply.bytes + (reply.bytes_overflow << 32)
            found = True
    return total if found else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--every", type=float, default=0)
    parser.add_argument("--seconds", type=float, default=0)
    args = parser.parse_args()
    dpy = xdisplay.Display()
    if not dpy.has_extension(res.extname):
        sys.exit("server_pixmap_bytes: the X server has no X-Resource extension")
    start = time.monotonic()
    samples = []
    while True:
        now = time.monotonic() - start
        value = pixmap_bytes(dpy, args.pid)
        if value is not None:
            samples.append(value)
            print(f"SAMPLE {now:.1f} {value}", flush=True)
        if args.every <= 0 or (args.seconds and now >= args.seconds):
            break
        try:
            os.kill(args.pid, 0)
        except ProcessLookupError:
            break
        time.sleep(args.every)
    if not samples:
        sys.exit(f"server_pixmap_bytes: no client of process {args.pid}")
    print(f"RESULT pixmap_first={samples[0]} pixmap_last={samples[-1]} "
          f"pixmap_max={max(samples)} samples={len(samples)}")


if __name__ == "__main__":
    main()
