#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private system bus, polkit and the desktop's realtime service
# (rtkit), then runs the realtime grant test against them in a process that
# may not raise its own priority, so that only the service can grant it.
# Usage: realtime_grant.sh <realtime_grant_test program>
# Exits 77 (skipped) where that cannot run: it needs root to start the
# services, which drop to their own users as on a desktop.
set -uo pipefail
test_program=$1

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "starting a system bus and rtkit needs root (CI runs as root)"
dbus_daemon=$(command -v dbus-daemon) || skip "dbus-daemon is missing (Debian package dbus)"
rtkit_daemon=/usr/libexec/rtkit-daemon
[ -x "$rtkit_daemon" ] || skip "rtkit-daemon is missing (Debian package rtkit)"
polkitd=/usr/lib/polkit-1/polkitd
[ -x "$polkitd" ] || skip "polkitd is missing (Debian package polkitd)"
command -v setpriv >/dev/null || skip "setpriv is missing (Debian package util-linux)"
command -v xvfb-run >/dev/null || skip "xvfb-run is missing (Debian package xvfb)"

work=$(mktemp -d)
chmod 755 "$work" # the services run as their own users
pids=()
# The services first, the bus they talk on last.
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

socket=$work/system_bus_socket
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
"$dbus_daemon" --config-file="$work/bus.conf" --nofork --nopidfile &
pids+=($!)
for _ in $(seq 50); do
    [ -S "$socket" ] && break
    sleep 0.1
done
[ -S "$socket" ] || skip "the private system bus did not start"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$socket

# polkit answers rtkit's question whether the caller may have realtime; it
# grants root's requests without a login session.
"$polkitd" --no-debug > >(sed 's/^/polkitd: /') 2>&1 &
pids+=($!)
# Both must be on the bus before the test asks: rtkit asks polkit, and a
# polkit still starting makes rtkit refuse.
on_bus() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do
    on_bus org.freedesktop.PolicyKit1 && break
    sleep 0.1
done
on_bus org.freedesktop.PolicyKit1 ||
    skip "polkit did not come up on the private bus within 10 s (is polkitd's user there?)"
# rtkit sets its file size limit to zero, so a file on its stderr would kill
# it: its output goes through a pipe.
"$rtkit_daemon" --stderr --no-canary > >(sed 's/^/rtkit: /') 2>&1 &
pids+=($!)
ready=0
for _ in $(seq 100); do
    if dbus-send --system --print-reply --dest=org.freedesktop.RealtimeKit1 \
        /org/freedesktop/RealtimeKit1 org.freedesktop.DBus.Properties.Get \
        string:org.freedesktop.RealtimeKit1 string:MaxRealtimePriority >/dev/null 2>&1; then
        ready=1
        break
    fi
    sleep 0.1
done
[ "$ready" = 1 ] || skip "rtkit did not come up on the private bus within 10 s (can it use realtime here?)"

# Without CAP_SYS_NICE and with RLIMIT_RTPRIO 0 the program cannot raise
# itself and must ask the service.
setpriv --inh-caps=-sys_nice --bounding-set=-sys_nice \
    prlimit --rtprio=0 -- \
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$test_program"
