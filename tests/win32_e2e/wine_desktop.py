# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for the Windows program: a virtual X server (Xvfb) on a
free display with openbox, and a private Wine prefix with its own
wineserver, all started here and stopped again, whatever happens."""

import os
import shutil
import subprocess
import time

WINE = shutil.which("wine") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"


class DesktopError(Exception):
    pass


def wait_for(condition, timeout, pause=0.05):
    """condition() until it gives something true, or None after timeout s."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(pause)


class WineDesktop:
    def __init__(self, work_dir, log_pixels=None, screen="1280x1024"):
        self.work_dir = os.path.abspath(work_dir)
        self.screen = screen
        self.prefix = os.path.join(self.work_dir, "prefix")
        self.log_pixels = log_pixels
        self.processes = []
        self.display = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def env(self):
        env = dict(os.environ)
        env.update(DISPLAY=self.display, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def _start(self):
        os.makedirs(self.work_dir, exist_ok=True)
        # Servers started at the same moment by parallel tests can race for
        # one display number, and the loser goes away: then start again.
        for attempt in range(3):
            try:
                self._start_x_server()
                break
            except DesktopError:
                self._stop_processes()
                if attempt == 2:
                    raise
                time.sleep(1 + attempt)
        self._start_wine()

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 self.screen + "x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        if not number:
            raise DesktopError("Xvfb did not start")
        self.display = ":" + number
        log = open(os.path.join(self.work_dir, "openbox.log"), "ab")
        openbox = subprocess.Popen(["openbox"], env=self.env(), stdout=log, stderr=log)
        log.close()
        self.processes.append(openbox)
        # Generous: on a machine busy with a whole test run, the window
        # manager can take long to come up.
        if not wait_for(lambda: openbox.poll() is not None or self._window_manager_runs(), 120):
            raise DesktopError("openbox did not start")
        if openbox.poll() is not None or xvfb.poll() is not None:
            raise DesktopError("openbox ended with %s (see openbox.log)" % openbox.returncode)

    def _start_wine(self):
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            self.wine(["wineboot", "-i"], timeout=300)
            # A crash shows in the test's output, not in a dialog that
            # waits forever.
            self.wine(["reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog",
                       "/t", "REG_DWORD", "/d", "0", "/f"])
            # A debugger that is not there: Wine then ends a crashed program
            # itself, with the exception's code, where its debugger would
            # now and then end it with 0.
            self.wine(["reg", "add", r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug",
                       "/v", "Debugger", "/t", "REG_SZ", "/d", "none", "/f"])
            # Until everything the first start set going has finished.
            subprocess.run([WINESERVER, "-w"], env=self.env(), timeout=300)
        # A wineserver that stays for the whole run, so that every start of
        # the program does not pay for a new one.
        self.processes.append(subprocess.Popen([WINESERVER, "-f", "-p"], env=self.env(),
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        if self.log_pixels:
            self.wine(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                       "/t", "REG_DWORD", "/d", str(self.log_pixels), "/f"])

    def _window_manager_runs(self):
        probe = subprocess.run(["wmctrl", "-m"], env=self.env(), capture_output=True)
        return probe.returncode == 0

    def wine(self, arguments, timeout=120):
        return subprocess.run([WINE] + arguments, env=self.env(), timeout=timeout,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def start(self, program, arguments=()):
        process = subprocess.Popen([WINE, program] + list(arguments), env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return process

    def find_windows(self, name="Somnolux"):
        """The visible X windows of that title, as the window manager sees
        them."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"],
                               env=self.env(), capture_output=True, text=True)
        return [int(i) for i in found.stdout.split()]

    def find_window(self, name="Somnolux", timeout=60):
        return wait_for(lambda: (self.find_windows(name) or [None])[0], timeout, pause=0.2)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool"] + [str(a) for a in arguments], env=self.env(),
                              capture_output=True, timeout=30).returncode == 0

    def press(self, window, keys):
        """Keys as a user presses them: the window activated through the
        window manager, then real key events (Wine ignores events sent to a
        window)."""
        if not self.xdotool("windowactivate", "--sync", window):
            return False
        if not wait_for(lambda: self.has_focus(window), 30):
            return False
        # Wine hands the focus on to the control a moment after the window
        # got it from the X server.
        time.sleep(0.3)
        for key in keys:
            if not self.xdotool("key", key):
                return False
            time.sleep(0.15)
        return True

    def has_focus(self, window):
        focus = subprocess.run(["xdotool", "getwindowfocus", "-f"], env=self.env(),
                               capture_output=True, text=True)
        return focus.returncode == 0 and focus.stdout.strip() == str(window)

    def close_window(self):
        """The window's close, as the window manager asks for it."""
        return subprocess.run(["wmctrl", "-c", "Somnolux"], env=self.env(),
                              capture_output=True).returncode == 0

    def stop(self):
        if self.display:
            subprocess.run([WINESERVER, "-k"], env=self.env(), capture_output=True)
        self._stop_processes()

    def _stop_processes(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []
