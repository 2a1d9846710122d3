#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program's tick log under Wine, on a private desktop: a
lucid-dream exercise in the real window at each speed asked for, and the
figures its driver writes (see tests/win32_e2e/tick_log.h).

    tick_log_run.py --driver somnolux_e2e_driver.exe --work DIR
                    [--interval 50 --interval 20] [--seconds 10]

Under Wine these figures show the program's behaviour (no tick lost, no
drift, the schedule kept), not how late Windows wakes it: Wine's timers are
about a millisecond late by themselves and it ignores priority calls.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_desktop import WineDesktop  # noqa: E402


def run_tick_log(desktop, driver, interval, seconds):
    """Runs one exercise; returns (exit code, report text, RESULT figures)."""
    report = os.path.join(desktop.work_dir, "ticks-%d.txt" % interval)
    if os.path.exists(report):
        os.remove(report)
    process = desktop.start(driver, ["--tick-log", "Z:" + report.replace("/", "\\"),
                                     "--interval", str(interval), "--seconds", str(seconds)])
    try:
        code = process.wait(seconds * 3 + 60)
    except Exception:
        process.kill()
        process.wait()
        return None, "", {}
    text = open(report, encoding="utf-8").read() if os.path.exists(report) else ""
    figures = {}
    for line in text.splitlines():
        if line.startswith("RESULT "):
            for pair in line.split()[1:]:
                key, _, value = pair.partition("=")
                figures[key] = float(value)
    return code, text, figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--interval", type=int, action="append", choices=(20, 50))
    parser.add_argument("--seconds", type=int, default=10)
    args = parser.parse_args()
    failed = False
    with WineDesktop(os.path.join(os.path.abspath(args.work), "ticks")) as desktop:
        for interval in args.interval or [50, 20]:
            code, text, figures = run_tick_log(desktop, args.driver, interval, args.seconds)
            print(text, end="", flush=True)
            if code != 0 or not figures:
                print("tick log at %d ms: exit code %s, no figures" % (interval, code))
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
