// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/program_run.h"

#include <QDir>

namespace somnolux::e2e {

ProgramRun::ProgramRun(XServer& server, XDisplay& display, const QString& binary,
                       const QStringList& arguments, const std::function<void(QProcess&)>& setUp)
    : server_(server), display_(display)
{
    dieWithParent(process_);
    // The server's client environment is set before `setUp` runs, so `setUp` can read it with
    // processEnvironment() and extend it rather than replace it.
    process_.setProcessEnvironment(server.clientEnvironment());
    if (setUp)
        setUp(process_);
    process_.start(binary, arguments);
    // If the start fails, the process stays NotRunning, so waitForWindow returns false at once and
    // waitForExit returns true at once.
    process_.waitForStarted(kWindowTimeoutMs);
}

ProgramRun::~ProgramRun()
{
    // The program is killed only if it still runs, and then reaped, so no child outlives the run.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kExitTimeoutMs);
    }
}

bool ProgramRun::isRunning(int pauseMs)
{
    if (process_.state() == QProcess::NotRunning)
        return false;
    // Every call waits at least 1 ms, so even isRunning() lets QProcess notice a child that has
    // ended.
    if (pauseMs == 0)
        pauseMs = 1;
    // waitForFinished returns false on timeout, which here means the program still runs.
    return !process_.waitForFinished(pauseMs);
}

bool ProgramRun::waitForWindow(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && isRunning()) {
        // The window is looked up by the process id about every 20 ms. Its geometry is kept
        // because grabPage places the page relative to it.
        if (const auto window = display_.findWindowOf(process_.processId())) {
            window_ = *window;
            clientArea_ = display_.geometry(window_);
            return true;
        }
        // This pause doubles as a sleep and as a check that the program has not ended.
        isRunning(20);
    }
    return false;
}

bool ProgramRun::waitUntilIdleShown(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && isRunning()) {
        // The pixels are checked only once the window holds the input focus, so keys pressed
        // afterwards reach it.
        if (display_.inputFocus() == window_) {
            const QImage page = grabPage();
            // Painted: the cream page around the panel's texts (before the
            // first paint the window is black).
            if (!page.isNull() &&
                (page.pixel(page.width() - 1, page.height() - 1) | 0xff000000) == kCream &&
                inkPixels(page, kPanel) > 0)
                return true;
        }
        isRunning(20);
    }
    return false;
}

QImage ProgramRun::grabPage()
{
    // The page lies at pageOrigin() inside the client area and always has the size kPageSize.
    return display_.grab(QRect(clientArea_.topLeft() + pageOrigin(), kPageSize));
}

bool ProgramRun::pressKeys(const QStringList& keys)
{
    QProcess xdotool;
    dieWithParent(xdotool);
    xdotool.setProcessEnvironment(server_.clientEnvironment());
    // xdotool gets the server's client environment, so it types on the test server, 60 ms between
    // keys.
    xdotool.start(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
    // Success needs all three: an end within kExitTimeoutMs, a normal exit and exit code 0.
    return xdotool.waitForFinished(kExitTimeoutMs) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

void ProgramRun::requestClose()
{
    // window_ is 0 until waitForWindow has succeeded.
    display_.requestClose(window_);
}

bool ProgramRun::waitForExit(int timeoutMs)
{
    // A program that has already ended counts as finished without any wait.
    const bool finished =
        process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
    return finished;
}

QByteArray ProgramRun::standardError()
{
    // readAllStandardError drains what it reads, so the output is kept in stderr_. Each call
    // returns everything read so far.
    stderr_ += process_.readAllStandardError();
    return stderr_;
}

QString ProgramRun::outcome()
{
    QString text;
    if (isRunning())
        text = QStringLiteral("still running");
    else if (process_.exitStatus() == QProcess::CrashExit)
        text = QStringLiteral("ended by a signal (%1)").arg(process_.exitCode());
    else
        text = QStringLiteral("exit code %1").arg(process_.exitCode());
    const QByteArray errors = standardError();
    if (!errors.isEmpty())
        text += QStringLiteral("; stderr:\n") + QString::fromLocal8Bit(errors);
    return text;
}

bool watchPage(ProgramRun& run, const QElapsedTimer& clock, int timeoutMs,
               const std::function<bool(const PageFrame&)>& frame)
{
    while (clock.elapsed() < timeoutMs && run.isRunning()) {
        PageFrame grabbed;
        grabbed.page = run.grabPage();
        grabbed.elapsedMs = clock.elapsed();
        // A null grab ends the watch with false, as if time had run out.
        if (grabbed.page.isNull())
            return false;
        grabbed.pictures = readPictures(grabbed.page);
        if (frame(grabbed))
            return true;
        // Leave the program and the server some of the two cores.
        run.isRunning(7);
    }
    return false;
}

std::optional<QString> sanitizerReport(const QByteArray& standardError)
{
    // The marks are tried in this order and the first one found wins. For example, a mark at byte
    // 500 gives up to 2000 bytes from byte 300, and a mark at byte 50 gives them from byte 0.
    for (const char* mark : {"Sanitizer", "runtime error:"}) {
        const qsizetype at = standardError.indexOf(mark);
        if (at >= 0)
            return QString::fromLocal8Bit(standardError.mid(qMax<qsizetype>(0, at - 200), 2000));
    }
    return std::nullopt;
}

QString keepForInspection(const QImage& image, const QString& name)
{
    const QString file = QDir::current().absoluteFilePath(name + QStringLiteral(".png"));
    // When saving fails, a readable note is returned instead of the path, so the caller's message
    // still says what happened.
    return image.save(file) ? file : QStringLiteral("(could not save %1)").arg(file);
}

} // namespace somnolux::e2e
