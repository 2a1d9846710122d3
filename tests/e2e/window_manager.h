// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/e2e/x_server.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace somnolux::e2e {

// A real window manager (openbox, with its stock settings) on a test's X
// server, as a desktop has one: it frames, stacks and places windows and
// takes requests from the tools below. Stopped when the object goes.
class WindowManager {
public:
    explicit WindowManager(XServer& server);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once it manages the screen; otherwise error() says why.
    bool isRunning() const { return running_; }
    QString error() const { return error_; }

private:
    QTemporaryDir settings_;
    QProcess process_;
    bool running_ = false;
    QString error_;
};

// Runs an X11 tool (wmctrl, xdotool, xrandr) against the server and says
// whether it succeeded; `output` gets what it printed.
bool runTool(const XServer& server, const QString& program, const QStringList& arguments,
             QByteArray* output = nullptr);

} // namespace somnolux::e2e
