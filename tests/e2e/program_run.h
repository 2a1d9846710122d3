// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/e2e/page_frame.h"
#include "tests/e2e/x_display.h"
#include "tests/e2e/x_server.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <optional>

namespace somnolux::e2e {

// The keys that start the lucid exercise from the idle window, the focus
// on the tab row: Tab to " ОС " and space; for extra speed, Tab on to the
// speed button and space for " Экстра ", then round again to the start.
inline const QStringList kStartAtNormalSpeed{QStringLiteral("Tab"), QStringLiteral("space")};
inline const QStringList kStartAtExtraSpeed{QStringLiteral("Tab"),   QStringLiteral("Tab"),
                                            QStringLiteral("space"), QStringLiteral("Tab"),
                                            QStringLiteral("Tab"),   QStringLiteral("space")};

// Generous for a sanitized build on a busy machine.
inline constexpr int kWindowTimeoutMs = 60000;
inline constexpr int kExitTimeoutMs = 30000;

// One run of the program (or the test driver) on a test's X server.
class ProgramRun {
public:
    // `setUp` may change the process (environment, descriptors) before it
    // starts.
    ProgramRun(XServer& server, XDisplay& display, const QString& binary,
               const QStringList& arguments = {}, const std::function<void(QProcess&)>& setUp = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    QProcess& process() { return process_; }
    // Whether the program still runs; waits up to `pauseMs` for it to end.
    // (QProcess learns of the end only when asked.)
    bool isRunning(int pauseMs = 0);

    // Waits for the window to be up; afterwards window() and clientArea()
    // are known.
    bool waitForWindow(int timeoutMs = kWindowTimeoutMs);
    XDisplay::Window window() const { return window_; }
    QRect clientArea() const { return clientArea_; }

    // Waits until the window has the keyboard and its first page is drawn
    // (the start panel shows), so that keys pressed now reach it.
    bool waitUntilIdleShown(int timeoutMs = kWindowTimeoutMs);

    QImage grabPage();

    // Presses keys the way a user does, through the X server's test input;
    // they go to the window that has the keyboard.
    bool pressKeys(const QStringList& keys);

    void requestClose();
    bool waitForExit(int timeoutMs = kExitTimeoutMs);
    // Exit status, code and what the program wrote to stderr, for messages.
    QString outcome();
    QByteArray standardError();

private:
    XServer& server_;
    XDisplay& display_;
    QProcess process_;
    XDisplay::Window window_ = 0;
    QRect clientArea_;
    QByteArray stderr_;
};

// One grab of the page during an exercise.
struct PageFrame {
    QImage page;
    PictureReading pictures;
    qint64 elapsedMs = 0; // since the clock given to watchPage started
};

// Grabs the page again and again, a few milliseconds apart, and hands each
// grab to `frame` until it returns true (then true) or time runs out (then
// false).
bool watchPage(ProgramRun& run, const QElapsedTimer& clock, int timeoutMs,
               const std::function<bool(const PageFrame&)>& frame);

// A report of a sanitizer in the program's stderr, if any.
std::optional<QString> sanitizerReport(const QByteArray& standardError);

// Keeps a grab as a PNG in the working directory for a failing test's
// reader; returns the file name.
QString keepForInspection(const QImage& image, const QString& name);

} // namespace somnolux::e2e
