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

# What building the program needs, and what it needs to run.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation)
# What the tests add: a real X server and tools to drive it, the desktop
# file validators, clang for the fuzzer, a system bus with the realtime
# service and polkit for the realtime grant test.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils desktop-file-utils appstream clang
    libclang-rt-dev dpkg-dev file gnuplot-nox stress-ng libpng-dev libxcb1-dev
    dbus rtkit polkitd)
