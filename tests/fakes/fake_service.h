// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace somnolux::testing {

// A fake written for a test (tests/fakes/*.py), run by Debian's python3 and
// stopped when the object goes. It says "ready" on stdout once it is; a
// service listens on a socket in a folder of its own.
class FakeService {
public:
    explicit FakeService(const QString& script)
        : FakeService(script, {}, QProcessEnvironment::systemEnvironment(), true)
    {
    }
    // A service that listens, with `arguments` after its socket.
    FakeService(const QString& script, const QStringList& arguments)
        : FakeService(script, arguments, QProcessEnvironment::systemEnvironment(), true)
    {
    }
    // A fake that needs no socket: it gets `arguments` alone.
    FakeService(const QString& script, const QStringList& arguments,
                const QProcessEnvironment& environment)
        : FakeService(script, arguments, environment, false)
    {
    }

    ~FakeService()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    bool isReady() const { return ready_; }
    // The address a D-Bus client is given for it.
    QString busAddress() const { return QStringLiteral("unix:path=") + socket_; }
    // What it printed since it said it was ready, waiting up to `timeoutMs`
    // for a first line.
    QByteArray output(int timeoutMs = 5000)
    {
        if (process_.bytesAvailable() == 0)
            process_.waitForReadyRead(timeoutMs);
        return process_.readAll();
    }

    // Writes a line to its standard input.
    void tell(const QByteArray& line)
    {
        process_.write(line + '\n');
        process_.waitForBytesWritten(5000);
    }

private:
    FakeService(const QString& script, const QStringList& arguments,
                const QProcessEnvironment& environment, bool listens)
    {
        socket_ = directory_.filePath(QStringLiteral("socket"));
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments(QStringList{QStringLiteral(SOMNOLUX_FAKES_DIR "/") + script} +
                              (listens ? QStringList{socket_} : QStringList()) + arguments);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        while (process_.waitForReadyRead(10000))
            if (process_.readAll().contains("ready")) {
                ready_ = true;
                break;
            }
    }

    QTemporaryDir directory_;
    QString socket_;
    QProcess process_;
    bool ready_ = false;
};

} // namespace somnolux::testing
