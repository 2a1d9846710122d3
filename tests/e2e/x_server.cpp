// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <signal.h>
#include <sys/prctl.h>

namespace somnolux::e2e {
namespace {

constexpr int kStartTimeoutMs = 30000;

void appendCounted(QByteArray& out, const QByteArray& field)
{
    out.append(static_cast<char>((field.size() >> 8) & 0xff));
    out.append(static_cast<char>(field.size() & 0xff));
    out.append(field);
}

} // namespace

void dieWithParent(QProcess& process)
{
    // The modifier runs in the child between fork and exec, so the parent-death signal is set on
    // the process that then becomes Xvfb or the program. SIGKILL cannot be caught, so the child
    // goes when the parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool writeAuthorityFile(const QString& path, const QByteArray& cookie)
{
    // One entry of family "wild" (0xffff) with no address and no display
    // number, which matches every display of this machine.
    QByteArray entry;
    entry.append('\xff').append('\xff');
    // The address and display number fields are empty: each is written as the two length bytes
    // 0x00 0x00 and nothing more.
    appendCounted(entry, QByteArray());
    appendCounted(entry, QByteArray());
    appendCounted(entry, QByteArrayLiteral("MIT-MAGIC-COOKIE-1"));
    appendCounted(entry, cookie);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Only a complete write counts as success; a short write returns false and leaves the file
    // behind.
    return file.write(entry) == entry.size();
}

XServer::XServer(QSize screen, int depth)
{
    if (!directory_.isValid()) {
        error_ = QStringLiteral("no temporary directory: ") + directory_.errorString();
        return;
    }
    // Sixteen random bytes from the system generator, filled as four 32-bit words (size / 4).
    cookie_.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie_.data()),
                                          cookie_.size() / 4);
    // The file must exist before the server starts, because -auth points the server at it.
    if (!writeAuthorityFile(directory_.filePath(QStringLiteral("Xauthority")), cookie_)) {
        error_ = QStringLiteral("cannot write the X authority file");
        return;
    }

    // -displayfd 1: the server takes the first free display number and
    // writes it to its standard output once it accepts connections.
    dieWithParent(process_);
    process_.setProgram(QStringLiteral("Xvfb"));
    process_.setArguments(
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"),
         QStringLiteral("%1x%2x%3").arg(screen.width()).arg(screen.height()).arg(depth),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"),
         // Without it the server resets when its last client leaves, and a
         // program connecting in that moment is turned away.
         QStringLiteral("-noreset"), QStringLiteral("-auth"),
         directory_.filePath(QStringLiteral("Xauthority"))});
    process_.start();
    // On every failure path error_ is set and display_ stays empty, which is what keeps isRunning
    // false.
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("Xvfb did not start: ") + process_.errorString();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // Polls in 200 ms steps until a whole line has arrived, the deadline passes or the server
    // exits. Output is accumulated because the number can arrive in pieces.
    while (!out.contains('\n') && clock.elapsed() < kStartTimeoutMs &&
           process_.state() == QProcess::Running) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
    }
    bool numeric = false;
    const int number = out.trimmed().toInt(&numeric);
    // A newline and a number are both needed: "7\n" gives ":7". A server that died before writing
    // leaves no newline, and its standard error becomes the message.
    if (!out.contains('\n') || !numeric) {
        error_ = QStringLiteral("Xvfb gave no display number; it said: ") +
                 QString::fromLocal8Bit(process_.readAllStandardError());
        return;
    }
    display_ = QStringLiteral(":%1").arg(number);
}

XServer::~XServer()
{
    if (process_.state() != QProcess::NotRunning) {
        // terminate sends SIGTERM first. Only a server still there after 10 s is killed, with
        // another 10 s to go.
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
}

bool XServer::isRunning() const
{
    // A display number was read and the process still runs, so a server that has since exited
    // counts as down.
    return !display_.isEmpty() && process_.state() == QProcess::Running;
}

QProcessEnvironment XServer::clientEnvironment() const
{
    // Starts from the test's own environment, so everything else the test has still reaches the
    // client.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XAUTHORITY"),
                       directory_.filePath(QStringLiteral("Xauthority")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Runtime files of clients land in the test's own temporary directory, which goes away with
    // the server object.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory_.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    return environment;
}

bool XServer::kill(int signal)
{
    if (process_.state() != QProcess::Running)
        return false;
    // A raw signal lets the test choose how the server ends, for example SIGKILL for a crash. The
    // result is false when the server was not running, when the signal could not be sent, or when
    // it has not ended within 30 s.
    if (::kill(static_cast<pid_t>(process_.processId()), signal) != 0)
        return false;
    return process_.waitForFinished(30000);
}

} // namespace somnolux::e2e
