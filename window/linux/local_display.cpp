// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/local_display.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace somnolux::window {
namespace {

// Whether anything accepts connections on this Unix socket (a leading '\0'
// names an abstract one).
bool accepts(const std::string& path)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(probe);
    return connected;
}

} // namespace

std::string runningLocalDisplay(const char* display)
{
    // ":N", ":N.S" or "unix:N": the local server's sockets.
    std::string_view name = display != nullptr ? display : "";
    if (name.rfind("unix:", 0) == 0)
        name.remove_prefix(4);
    if (name.empty() || name[0] != ':')
        return {};
    const std::string_view number = name.substr(1, name.find('.') - 1);
    if (number.empty() || number.size() > 6 ||
        number.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    const std::string socket = "/tmp/.X11-unix/X" + std::string(number);
    if (accepts(std::string(1, '\0') + socket) || accepts(socket))
        return std::string(display);
    return {};
}

} // namespace somnolux::window
