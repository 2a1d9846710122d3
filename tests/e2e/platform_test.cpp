// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program where its display is missing or goes away: it says so in one
// plain message and ends with an error status, never with a signal (no core
// dump).
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/x_server.h"

#include <QTemporaryFile>
#include <QTest>
#include <signal.h>

using namespace somnolux::e2e;

namespace {

// Each test starts the real program as a child process with a prepared environment or X server,
// then checks its exit status, exit code and stderr.
class DisplayTrouble : public QObject {
    Q_OBJECT

private slots:
    void noDisplayToOpen_data();
    void noDisplayToOpen();
    void serverGoesAway_data();
    void serverGoesAway();
    void startupFailureSaysWhy_data();
    void startupFailureSaysWhy();
};

// The column selects between having no display at all and having one that turns the program away.
void DisplayTrouble::noDisplayToOpen_data()
{
    QTest::addColumn<bool>("refusingServer");
    QTest::newRow("no DISPLAY set") << false;
    // Xlib prints the server's refusal itself before the program can say
    // anything; the program's own line comes last.
    QTest::newRow("a server that refuses the program") << true;
}

void DisplayTrouble::noDisplayToOpen()
{
    QFETCH(bool, refusingServer);

    // Removing every variable that could point Qt at a display or platform leaves the program
    // nothing to connect to, unless the refusing case below adds one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QLatin1String(name));
    std::optional<Desktop> desktop;
    QTemporaryFile noCookies;
    if (refusingServer) {
        // A display that is there but lets in only those with its cookie.
        desktop.emplace();
        QVERIFY2(desktop->problem().isEmpty(), qPrintable(desktop->problem()));
        QVERIFY(noCookies.open());
        environment.insert(QStringLiteral("DISPLAY"), desktop->server().display());
        environment.insert(QStringLiteral("XAUTHORITY"), noCookies.fileName());
    }

    QProcess program;
    // Ties the child's life to this test, so a program that hangs does not outlive a failed test.
    dieWithParent(program);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SOMNOLUX_PROGRAM), QStringList());
    // A program that keeps waiting past kExitTimeoutMs fails here, instead of blocking the suite.
    QVERIFY2(program.waitForFinished(kExitTimeoutMs), "the program waits without a display");
    const QByteArray errors = program.readAllStandardError();
    // NormalExit rules out a crash by signal; exit code 1 is checked separately below.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("ended by signal %1; stderr: %2")
                            .arg(program.exitCode())
                            .arg(QString::fromLocal8Bit(errors))));
    QCOMPARE(program.exitCode(), 1);
    // Without a display, stderr must be exactly one line with the xvfb-run hint. With a refusing
    // server, Xlib's lines may come first, so only the last line is checked.
    const QList<QByteArray> lines = errors.trimmed().split('\n');
    // A refusal is named as such; only a missing display gets the hint.
    QVERIFY2((lines.size() == 1 || refusingServer) &&
                 lines.back().contains(refusingServer ? "refused the connection" : "xvfb-run"),
             qPrintable(QString::fromLocal8Bit(errors)));
    // All messages go to stderr; stdout stays empty.
    QVERIFY(program.readAllStandardOutput().isEmpty());
    qInfo("%s", errors.trimmed().constData());
}

void DisplayTrouble::serverGoesAway_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("signal");
    // SIGTERM lets the idle server shut down; the second row sends SIGKILL, so the server vanishes
    // without warning while pictures are showing.
    QTest::newRow("Idle, server shut down") << QStringList() << int(SIGTERM);
    QTest::newRow("Lucid running, server killed")
        << QStringList{QStringLiteral("Tab"), QStringLiteral("space")} << int(SIGKILL);
}

void DisplayTrouble::serverGoesAway()
{
    QFETCH(QStringList, keys);
    QFETCH(int, signal);

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    if (!keys.isEmpty()) {
        // Tab, then space, must start the exercise; watchPage gives it 30 seconds to show either
        // picture before the server is killed.
        QVERIFY(run.pressKeys(keys));
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(watchPage(run, clock, 30000,
                           [](const PageFrame& frame) {
                               return frame.pictures.shown == Shown::Image1 ||
                                      frame.pictures.shown == Shown::Image2;
                           }),
                 "the exercise did not start");
    }

    // Killing only the server leaves the program running, so what follows checks how the program
    // itself reacts to the loss.
    QVERIFY(desktop.server().kill(signal));
    QVERIFY2(run.waitForExit(), "the program goes on without its X server");
    // The program must end on its own with a nonzero code, not by a signal, and stderr must carry
    // no sanitizer report.
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
    QVERIFY2(run.process().exitCode() != 0, qPrintable(run.outcome()));
    const QByteArray errors = run.standardError();
    const auto report = sanitizerReport(errors);
    QVERIFY2(!report, qPrintable(report.value_or(QString())));
    // Any one of the three words is enough to show that the message points at the display.
    QVERIFY2(errors.contains("X11") || errors.contains("X server") || errors.contains("display"),
             qPrintable(run.outcome()));
    qInfo("%s", qPrintable(run.outcome()));
}

void DisplayTrouble::startupFailureSaysWhy_data()
{
    // Each row sets QT_QPA_PLATFORM: a plugin name that cannot load, or xcb with no display to
    // reach.
    QTest::addColumn<QString>("platform");    // QT_QPA_PLATFORM
    QTest::addColumn<QStringList>("named");   // what the one line must say
    QTest::addColumn<QStringList>("unnamed"); // what it must not

    // The display is not the trouble here, so no hint to look for one.
    QTest::newRow("platform plugin missing")
        << QStringLiteral("bogus")
        << QStringList{QStringLiteral("platform plugin"), QStringLiteral("\"bogus\"")}
        << QStringList{QStringLiteral("display"), QStringLiteral("xvfb-run")};
    // The hint names the program the way it was started.
    QTest::newRow("no display") << QStringLiteral("xcb")
                                << QStringList{QStringLiteral("xvfb-run ") +
                                               QStringLiteral(SOMNOLUX_PROGRAM)}
                                << QStringList{QStringLiteral("platform plugin")};
}

void DisplayTrouble::startupFailureSaysWhy()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, named);
    QFETCH(QStringList, unnamed);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is left out here because each row sets it just below.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess program;
    dieWithParent(program);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SOMNOLUX_PROGRAM), QStringList());
    QVERIFY2(program.waitForFinished(kExitTimeoutMs), "the program did not end");
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 1,
             qPrintable(QStringLiteral("exit status %1, code %2; stderr: %3")
                            .arg(program.exitStatus())
                            .arg(program.exitCode())
                            .arg(errors)));
    // The trimmed stderr must hold no newline, so the whole failure fits in one line.
    QVERIFY2(!errors.contains(u'\n'), qPrintable(errors));
    for (const QString& part : named)
        QVERIFY2(errors.contains(part), qPrintable(errors));
    for (const QString& part : unnamed)
        QVERIFY2(!errors.contains(part, Qt::CaseInsensitive), qPrintable(errors));
    qInfo("%s", qPrintable(errors));
}

} // namespace

// The tests themselves need no GUI; only the child program opens a display.
QTEST_GUILESS_MAIN(DisplayTrouble)
#include "platform_test.moc"
