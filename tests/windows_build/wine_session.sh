#!/bin/sh
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs Windows programs under Wine in a prefix of the build's own, all in one
# Wine session that stays up between them.
#
#   wine_session.sh create|start|stop PREFIX WINE64
#   wine_session.sh run PREFIX WINE64 PROGRAM [ARGUMENT...]
#
# create makes the prefix once, set so that a crashing program ends at once
# with its exception's code, as on Windows without a debugger: no crash
# dialog waiting for a click, and no debugger either, because a process the
# debugger ends sometimes exits with 0 and a crashed test would pass. start brings up the Wine server,
# kept for SOMNOLUX_WINE_PERSIST seconds after its last program, and its
# services. Wine starts the server and services with the first program of a
# session and they inherit that program's output: a test runner reading it
# would wait until the whole session ends. So the session starts here, its
# output in a log beside the prefix, before any program runs. stop ends it.
set -eu
action=$1
prefix=$2
wine=$3
shift 3
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
persist=${SOMNOLUX_WINE_PERSIST:-600}
export WINEPREFIX="$prefix" WINEDEBUG=-all
log=$prefix.log

# Names the settings below: a prefix made with other settings is made anew.
made=$prefix/.made-2

create() {
    [ -f "$made" ] && return 0
    rm -rf "$prefix"
    # No Mono and no Gecko: nothing here needs them, and installing them
    # would ask for a download.
    WINEDLLOVERRIDES=mscoree,mshtml= "$wine" wineboot -i
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    # A debugger that is not there: Wine then ends the process itself.
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /t REG_SZ /d none /f
    "$wineserver" -w
    touch "$made"
}

case $action in
create)
    exec >>"$log" 2>&1 </dev/null
    create
    ;;
start)
    exec >>"$log" 2>&1 </dev/null
    create
    # 0: a new server, so start the session's services with a program that
    # does nothing; 2: a server is up already.
    status=0
    "$wineserver" -p"$persist" || status=$?
    if [ "$status" -eq 0 ]; then
        "$wine" cmd /c exit
    fi
    ;;
stop)
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    ;;
run)
    # One start at a time; -o keeps the lock out of the server, which would
    # otherwise hold it for as long as it runs.
    flock -o "$prefix.lock" sh "$0" start "$prefix" "$wine"
    exec "$wine" "$@"
    ;;
*)
    echo "usage: $0 create|start|stop|run PREFIX WINE64 [PROGRAM ARGUMENT...]" >&2
    exit 2
    ;;
esac
