#!/bin/bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on the current X display beside a window manager that
# advertises the frame-extents request and never answers it
# (tests/fakes/mute_window_manager.py, with Debian's python3 and its X
# library), and stops the manager afterwards.
# Usage: with_mute_window_manager.sh COMMAND [ARGUMENTS...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
coproc manager { exec /usr/bin/python3 "$here/../../tests/fakes/mute_window_manager.py" silent; }
line=
read -r -t 30 line <&"${manager[0]}" || true
if [ "$line" != ready ]; then
    echo "with_mute_window_manager.sh: the window manager did not start" >&2
    exit 1
fi
# What it says as it goes is not needed.
cat <&"${manager[0]}" >/dev/null &
"$@"
status=$?
kill "$manager_PID" 2>/dev/null
exit "$status"
