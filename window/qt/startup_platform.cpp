// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/startup_platform.h"

#include "window/linux/local_display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace somnolux::window {
namespace {

// Qt's message handler is a plain function; it reaches the guard through
// this while the guard lives.
std::atomic<StartupGuard*> activeGuard = nullptr;

} // namespace

void preferX11OnWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

StartupGuard::StartupGuard(std::string command) : command_(std::move(command))
{
    // Room for Qt's usual few lines, taken while memory is still there.
    held_.reserve(16);
    activeGuard = this;
    previous_ = qInstallMessageHandler(&StartupGuard::handle);
}

StartupGuard::~StartupGuard()
{
    qInstallMessageHandler(previous_);
    const std::lock_guard lock(heldMutex_);
    activeGuard = nullptr;
    for (const auto& [type, text] : held_) {
        if (previous_ != nullptr)
            previous_(type, QMessageLogContext(), QString::fromStdString(text));
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void StartupGuard::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    (void)context;
    StartupGuard* guard = activeGuard;
    if (guard == nullptr)
        return;
    const std::lock_guard lock(guard->heldMutex_);
    if (type == QtFatalMsg) {
        const std::string line =
            startupFailureLine(guard->held_, message.toStdString(), guard->command_,
                               runningLocalDisplay(std::getenv("DISPLAY")));
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Held back until the start is known to succeed: if it fails, the one
    // line above says all there is to say.
    try {
        guard->held_.push_back({type, message.toStdString()});
    } catch (const std::bad_alloc&) {
        // Out of memory: the fatal message that follows still gets its line.
    }
}

} // namespace somnolux::window
