// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/window_manager.h"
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

// Reads the fake's output until it has said `word`.
bool waitForWord(FakeService& fake, QByteArray& said, const char* word, ProgramRun& run)
{
    QElapsedTimer clock;
    clock.start();
    while (!said.contains(word) && clock.elapsed() < 30000 && run.isRunning())
        said += fake.output(200);
    return said.contains(word);
}

// Polls the window's place until `wanted` holds of it or `timeoutMs` pass;
// returns the last place seen.
QRect placeOnceSettled(ProgramRun& run, XDisplay& x, int timeoutMs,
                       const std::function<bool(const QRect&)>& wanted)
{
    QElapsedTimer clock;
    clock.start();
    QRect place = x.geometry(run.window());
    while (!wanted(place) && clock.elapsed() < timeoutMs && run.isRunning()) {
        run.isRunning(20);
        place = x.geometry(run.window());
    }
    return place;
}

QString describe(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What happens before the window manager's late answer.
enum class Before { Nothing, UserMoves, ExerciseStarts };

} // namespace

Q_DECLARE_METATYPE(Before)

// Window managers that advertise the frame request and then answer it
// badly: the start must not wait on them, nor trust what they say.
class StartupPlacement : public QObject {
    Q_OBJECT

private slots:
    void silentWindowManager();
    void absurdFrameExtents();
    void lateFrame_data();
    void lateFrame();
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

void StartupPlacement::lateFrame_data()
{
    QTest::addColumn<Before>("before");
    QTest::newRow("window left alone") << Before::Nothing;
    QTest::newRow("the user moved the window") << Before::UserMoves;
    QTest::newRow("an exercise started") << Before::ExerciseStarts;
}

// The manager says how wide its frame is only seconds after the showing.
// Left alone, the window is centred again with that frame (10 pixels
// lower: the frame's top is 20 pixels higher than its bottom). Moved by
// the user, or with an exercise under way, it stays where it is.
void StartupPlacement::lateFrame()
{
    QFETCH(Before, before);
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    XDisplay& x = desktop.display();
    FakeService manager(QStringLiteral("mute_window_manager.py"), {QStringLiteral("late")},
                        desktop.server().clientEnvironment());
    QVERIFY2(manager.isReady(), "the fake window manager did not start");
    ProgramRun run(desktop.server(), x, QStringLiteral(SOMNOLUX_PROGRAM));
    QByteArray said;
    QVERIFY2(waitForWord(manager, said, "mapped", run),
             qPrintable(QString::fromLatin1(said) + run.outcome()));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    const QRect shown = x.geometry(run.window());

    QRect expected = shown.translated(0, 10);
    if (before == Before::UserMoves) {
        const QPoint to(100, 150);
        QVERIFY(runTool(desktop.server(), QStringLiteral("xdotool"),
                        {QStringLiteral("windowmove"), QString::number(run.window()),
                         QString::number(to.x()), QString::number(to.y())}));
        const QRect moved =
            placeOnceSettled(run, x, 5000, [&](const QRect& r) { return r.topLeft() == to; });
        QVERIFY2(moved.topLeft() == to, qPrintable(describe(moved)));
        expected = moved;
    } else if (before == Before::ExerciseStarts) {
        QVERIFY(run.pressKeys(kStartAtNormalSpeed));
        // The start hides the panel: its first line goes (left of the
        // pictures, above the phrases).
        const QRect firstLine(0, kPanel.top(), kImage1Control.left(), kLabel1.top() - kPanel.top());
        QElapsedTimer clock;
        clock.start();
        while (inkPixels(run.grabPage(), firstLine) > 0 && clock.elapsed() < 10000)
            run.isRunning(20);
        QCOMPARE(inkPixels(run.grabPage(), firstLine), 0);
        expected = shown;
    }

    manager.tell("answer");
    QVERIFY2(waitForWord(manager, said, "answered", run),
             qPrintable(QString::fromLatin1(said) + run.outcome()));
    const auto mapped = timeOf(said, "mapped");
    const auto answered = timeOf(said, "answered");
    QVERIFY(mapped && answered);
    qInfo("answered %.3f s after the window was mapped", *answered - *mapped);
    // The correction is given until five seconds after the showing.
    QVERIFY2(*answered - *mapped < 4.5, "the test was too slow to answer in time");

    // A window that is to stay is given time to move all the same.
    const QRect place =
        placeOnceSettled(run, x, before == Before::Nothing ? 5000 : 1500,
                         [&](const QRect& r) { return before == Before::Nothing && r != shown; });
    QVERIFY2(qAbs(place.x() - expected.x()) <= 1 && qAbs(place.y() - expected.y()) <= 1,
             qPrintable(QStringLiteral("the window is at %1, expected at %2 (shown at %3)")
                            .arg(describe(place), describe(expected), describe(shown))));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(StartupPlacement)
#include "startup_placement_test.moc"
