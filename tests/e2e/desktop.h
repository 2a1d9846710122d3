// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/e2e/x_display.h"
#include "tests/e2e/x_server.h"

#include <QString>

namespace somnolux::e2e {

// A private X server with the test's own connection to it.
class Desktop {
public:
    explicit Desktop(QSize screen = QSize(XServer::kWidth, XServer::kHeight), int depth = 24)
        : server_(screen, depth),
          display_(server_.isRunning() ? server_.display() : QStringLiteral(":none"),
                   server_.cookie())
    {
    }

    // Empty when the desktop is usable, otherwise what went wrong.
    QString problem() const
    {
        if (!server_.isRunning())
            return QStringLiteral("no X server: ") + server_.error();
        if (!display_.isConnected())
            return QStringLiteral("cannot connect to the X server at ") + server_.display();
        return {};
    }

    XServer& server() { return server_; }
    XDisplay& display() { return display_; }

private:
    // The connection is closed before the server goes.
    XServer server_;
    XDisplay display_;
};

} // namespace somnolux::e2e
