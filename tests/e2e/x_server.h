// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace somnolux::e2e {

// A private virtual X server (Xvfb, 24-bit, 1280 x 1024 unless a test asks
// for another size or depth) for one test: it
// picks a free display number itself, admits only clients that hold its
// random cookie, and dies with the test process even when that is killed.
class XServer {
public:
    static constexpr int kWidth = 1280, kHeight = 1024;

    explicit XServer(QSize screen = QSize(kWidth, kHeight), int depth = 24);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // True once the server is up; otherwise error() says why.
    bool isRunning() const;
    QString error() const { return error_; }

    QString display() const { return display_; } // ":N"
    qint64 pid() const { return process_.processId(); }
    const QByteArray& cookie() const { return cookie_; }

    // The environment for a client of this server: the test's own, with
    // DISPLAY and XAUTHORITY pointing here, the X11 platform for Qt, and no
    // Wayland session to pick up instead.
    QProcessEnvironment clientEnvironment() const;

    // Ends the server with a signal, as if it had crashed or been shut down,
    // and waits for it to be gone.
    bool kill(int signal);

private:
    QTemporaryDir directory_;
    QProcess process_;
    QByteArray cookie_;
    QString display_;
    QString error_;
};

// Makes every child process die with the test process (a killed test leaves
// no server or program behind).
void dieWithParent(QProcess& process);

// Writes a valid X authority file granting any display the given
// MIT-MAGIC-COOKIE-1.
bool writeAuthorityFile(const QString& path, const QByteArray& cookie);

} // namespace somnolux::e2e
