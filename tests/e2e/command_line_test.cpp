// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The program takes no command line: whatever follows its name, the window
// comes up exactly as it does without arguments, in the same place and with
// the same pixels.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QTest>

using namespace somnolux::e2e;

namespace {

struct WindowSeen {
    QRect clientArea;
    QImage pixels;
};

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    void argumentsChangeNothing_data();
    void argumentsChangeNothing();
};

// Starts the program with `arguments`, waits for its idle window and closes it.
std::optional<WindowSeen> idleWindow(Desktop& desktop, const QStringList& arguments,
                                     QString& problem)
{
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM),
                   arguments);
    if (!run.waitForWindow() || !run.waitUntilIdleShown()) {
        problem = run.outcome();
        return std::nullopt;
    }
    WindowSeen seen{run.clientArea(), desktop.display().grab(run.clientArea())};
    run.requestClose();
    if (!run.waitForExit()) {
        problem = QStringLiteral("the window did not close: ") + run.outcome();
        return std::nullopt;
    }
    return seen;
}

void CommandLine::argumentsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each of Qt's own options here would change the window visibly if it
    // reached Qt: mirrored, moved, or no window on this display.
    QTest::newRow("-reverse") << QStringList{QStringLiteral("-reverse")};
    QTest::newRow("-qwindowgeometry")
        << QStringList{QStringLiteral("-qwindowgeometry"), QStringLiteral("+0+0")};
    QTest::newRow("-platform offscreen")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    QTest::newRow("garbage") << QStringList{QStringLiteral("--no-such-option"),
                                            QStringLiteral("\xff garbage"), QString()};
}

void CommandLine::argumentsChangeNothing()
{
    QFETCH(QStringList, arguments);

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    QString problem;
    const std::optional<WindowSeen> plain = idleWindow(desktop, {}, problem);
    QVERIFY2(plain, qPrintable(problem));
    const std::optional<WindowSeen> withArguments = idleWindow(desktop, arguments, problem);
    QVERIFY2(withArguments, qPrintable(problem));

    QCOMPARE(withArguments->clientArea, plain->clientArea);
    QVERIFY2(withArguments->pixels == plain->pixels,
             "the window looks different with arguments than without");
}

} // namespace

QTEST_GUILESS_MAIN(CommandLine)
#include "command_line_test.moc"
