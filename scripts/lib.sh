# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the set-up scripts: messages and installing Debian packages.

say() { printf '\033[1m==> %s\033[0m\n' "$*"; }
fail() {
    printf '\033[1;31mFAILED: %s\033[0m\n' "$*" >&2
    exit 1
}

# Installs the Debian packages given that are not installed yet, as root or
# through sudo. Installing nothing is fine: running twice does no harm.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "All needed packages are installed"
        return 0
    fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || fail "need root or sudo to install: ${missing[*]}"
        as_root=(sudo)
    fi
    say "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
        fail "apt-get update did not work (is the network or the package mirror reachable?)"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" || fail "apt-get could not install: ${missing[*]}"
}

# Builds the program as a user gets it: the release preset, the program
# target alone (it brings everything its install needs), one job per core.
# Arguments: the binary directory, then any further configure options.
build_program() {
    local build=$1
    shift
    cmake --preset release -B "$build" "$@" >/dev/null || fail "cmake could not configure the release build"
    cmake --build "$build" --target somnolux -j "$(nproc)" || fail "the build failed"
}

# What building the program needs, and what it needs to run (scripts/run.sh).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config python3 qt6-base-dev qt6-base-dev-tools libgl-dev
    libxcb1-dev libsystemd-dev fonts-dejavu-core fonts-liberation)
# What starting the program without a desktop session needs: a virtual X
# server and the tool with which xvfb-run gives it a cookie (xvfb only
# recommends xauth, and recommended packages are not installed here).
HEADLESS_PACKAGES=(xvfb xauth)
# What the tests and benchmarks add: their libraries, a real X server, a
# window manager and tools to drive them, the desktop file validators, the
# formatting and clang-tidy checks, the checks of what is shipped (package,
# manual page, licences, icons), and a system bus with the realtime service
# and polkit for the realtime grant test; git, through which reuse tells the
# sources from the build folders; Python with its X11 library for the fakes
# the tests start (tests/fakes); the DAMAGE and X-Resource headers of libxcb
# for the tests that watch the X server's changes and memory.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libpng-dev xvfb xauth xdotool x11-utils
    openbox wmctrl x11-xserver-utils desktop-file-utils appstream clang-format clang-tidy
    dpkg-dev file lintian reuse man-db groff librsvg2-bin dbus rtkit polkitd git
    python3 python3-xlib util-linux libxcb-damage0-dev libxcb-res0-dev)
# The Windows build made here (the windows preset): the mingw-w64 compiler
# with posix threads and its binutils (objdump reads the programs' imports),
# GoogleTest's sources to build for Windows, Wine to run the tests, and NSIS
# for the installer.
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 nsis googletest)
# The fuzzer (scripts/fuzz.sh): clang with its libFuzzer runtime.
FUZZ_PACKAGES=(cmake ninja-build python3 clang libclang-rt-dev)
# The performance figures alone (scripts/perf.sh): a load, the plot and
# callgrind (with its header) for the instructions of a tick.
PERF_PACKAGES=(stress-ng gnuplot-nox valgrind)
