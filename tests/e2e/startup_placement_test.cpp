// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"
#include "tests/fakes/fake_service.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace somnolux::e2e;
using somnolux::testing::FakeService;

namespace {

// The seconds a fake's line "<word> T" gives, once it is there.
std::optional<double> timeOf(const QByteArray& output, const char* word)
{
    const auto match = QRegularExpression(QStringLiteral("%1 ([0-9.]+)").arg(QLatin1String(word)))
                           .match(QString::fromLatin1(output));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

} // namespace

// Window managers that advertise the frame request and then answer it
// badly: the start must not wait on them, nor trust what they say.
class StartupPlacement : public QObject {
    Q_OBJECT

private slots:
    void silentWindowManager();
    void absurdFrameExtents();
};

// The manager never answers: the window is mapped soon after it asked.
void StartupPlacement::silentWindowManager()
{
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    FakeService manager(QStringLiteral("mute_window_manager.py"), {QStringLiteral("silent")},
                        desktop.server().clientEnvironment());
    QVERIFY2(manager.isReady(), "the fake window manager did not start");
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains("mapped") && clock.elapsed() < 60000 && run.isRunning())
        said += manager.output(1000);
    const auto asked = timeOf(said, "asked");
    const auto mapped = timeOf(said, "mapped");
    QVERIFY2(asked && mapped, qPrintable(QString::fromLatin1(said) + run.outcome()));
    qInfo("mapped %.3f s after the frame request", *mapped - *asked);
    QVERIFY2(*mapped - *asked < 1.0,
             qPrintable(QStringLiteral("mapped %1 s after asking").arg(*mapped - *asked)));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
}

// The manager says the frame is 5000 pixels wide on every side: that is no
// frame, and the window stays wholly on the screen.
void StartupPlacement::absurdFrameExtents()
{
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    FakeService manager(QStringLiteral("mute_window_manager.py"), {QStringLiteral("absurd")},
                        desktop.server().clientEnvironment());
    QVERIFY2(manager.isReady(), "the fake window manager did not start");
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    const QRect screen(0, 0, XServer::kWidth, XServer::kHeight);
    const QRect window = desktop.display().geometry(run.window());
    QVERIFY2(screen.contains(window), qPrintable(QStringLiteral("the window is at %1, %2 (%3 x %4)")
                                                     .arg(window.x())
                                                     .arg(window.y())
                                                     .arg(window.width())
                                                     .arg(window.height())));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(StartupPlacement)
#include "startup_placement_test.moc"
