// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/window_manager.h"

#include <QElapsedTimer>

namespace somnolux::e2e {
namespace {

// Upper bound for a single helper tool run, and for each of the two waits while stopping openbox
// in the destructor.
constexpr int kToolTimeoutMs = 30000;
// Bounds both the launch of openbox and the whole polling loop that waits for it to answer as the
// window manager.
constexpr int kStartTimeoutMs = 60000;

} // namespace

// Succeeds only when the tool finishes within kToolTimeoutMs, exits normally and returns code 0.
// The client environment points it at the test server's display. `output` is filled even on
// failure, with whatever the tool had printed.
bool runTool(const XServer& server, const QString& program, const QStringList& arguments,
             QByteArray* output)
{
    QProcess tool;
    dieWithParent(tool);
    tool.setProcessEnvironment(server.clientEnvironment());
    tool.start(program, arguments);
    const bool done = tool.waitForFinished(kToolTimeoutMs) &&
                      tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (output != nullptr)
        *output = tool.readAllStandardOutput();
    return done;
}

WindowManager::WindowManager(XServer& server)
{
    // Its own settings directory, so that no settings of the machine's user
    // change what the tests see.
    QProcessEnvironment environment = server.clientEnvironment();
    // Both variables point into the temporary directory. QTemporaryDir removes it with its
    // contents when the object is destroyed.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings_.path());
    environment.insert(QStringLiteral("HOME"), settings_.path());
    dieWithParent(process_);
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral("openbox"), QStringList());
    // A successful start only means the binary launched; whether it manages the screen is checked
    // below.
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("openbox did not start: ") + process_.errorString();
        return;
    }
    // Up once it answers as the screen's window manager.
    QElapsedTimer clock;
    clock.start();
    // The loop also stops if openbox exits early, so its error output can be reported at once.
    while (clock.elapsed() < kStartTimeoutMs && process_.state() == QProcess::Running) {
        // A successful `wmctrl -m` is taken as the sign that a window manager now answers on the
        // display.
        if (runTool(server, QStringLiteral("wmctrl"), {QStringLiteral("-m")})) {
            running_ = true;
            return;
        }
        // Acts as a 20 ms pause that returns early if openbox exits, so the loop condition sees
        // the new state.
        process_.waitForFinished(20);
    }
    // Reached on timeout or when openbox died; running_ stays false.
    error_ = QStringLiteral("openbox did not take over the screen: ") +
             QString::fromLocal8Bit(process_.readAllStandardError());
}

WindowManager::~WindowManager()
{
    // Also covers a start that failed.
    if (process_.state() == QProcess::NotRunning)
        return;
    // A polite stop first; kill only if openbox is still there after the timeout.
    process_.terminate();
    if (!process_.waitForFinished(kToolTimeoutMs)) {
        process_.kill();
        process_.waitForFinished(kToolTimeoutMs);
    }
}

} // namespace somnolux::e2e
