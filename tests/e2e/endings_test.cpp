// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every way the program ends by the user's hand or by the exercise limit,
// on the real binary: always exit code 0, never a signal.
#include "tests/e2e/desktop.h"
#include "tests/e2e/page_frame.h"
#include "tests/e2e/program_run.h"

#include <QTest>

using namespace somnolux::e2e;

namespace {
enum class State { Idle, LucidRunning, TreatmentRunning };
} // namespace

Q_DECLARE_METATYPE(State)

namespace {

const QStringList kSwitchSpeed{QStringLiteral("Tab"), QStringLiteral("Tab"),
                               QStringLiteral("space")};

// Checks from the screen that the program is in `state`. Returns what is
// wrong, or nothing.
QString confirmState(ProgramRun& run, State state)
{
    QElapsedTimer clock;
    clock.start();
    switch (state) {
    case State::Idle: {
        // Still the start panel, on every grab for a while after the keys:
        // nothing is to change, so the check needs a quiet period, not a
        // condition to wait for.
        constexpr int kQuietMs = 300;
        bool panelGone = false;
        watchPage(run, clock, kQuietMs, [&](const PageFrame& frame) {
            panelGone = inkPixels(frame.page, kPanel) == 0;
            return panelGone;
        });
        if (!run.isRunning())
            return QStringLiteral("the program ended");
        // Short of the quiet period while the program runs: a grab failed.
        if (panelGone || clock.elapsed() < kQuietMs)
            return QStringLiteral("the start panel is gone");
        return {};
    }
    case State::LucidRunning: {
        const bool picture = watchPage(run, clock, 30000, [](const PageFrame& frame) {
            return frame.pictures.shown == Shown::Image1 || frame.pictures.shown == Shown::Image2;
        });
        return picture ? QString() : QStringLiteral("no picture came up");
    }
    case State::TreatmentRunning: {
        // The panel gone, the running phrases in red in Label1 and, from the
        // 42nd tick on, a focus phrase in blue in Label2; never a picture.
        bool panelGone = false, red = false, blue = false, picture = false;
        const QRect aboveLabel1(kPanel.topLeft(), QPoint(kPanel.right(), kLabel1.top() - 1));
        watchPage(run, clock, 30000, [&](const PageFrame& frame) {
            picture = picture || frame.pictures.shown == Shown::Image1 ||
                      frame.pictures.shown == Shown::Image2;
            panelGone = panelGone || allCream(frame.page, aboveLabel1);
            red = red || (panelGone && inkPixels(frame.page, kLabel1, Ink::Red) > 0);
            blue = blue || (panelGone && inkPixels(frame.page, kLabel2, Ink::Blue) > 0);
            return picture || (red && blue);
        });
        if (picture)
            return QStringLiteral("a picture came up");
        return red && blue ? QString()
                           : QStringLiteral("panel gone %1, red phrase %2, blue phrase %3")
                                 .arg(panelGone)
                                 .arg(red)
                                 .arg(blue);
    }
    }
    return QStringLiteral("unknown state");
}

class Endings : public QObject {
    Q_OBJECT

private slots:
    void exitCodeIsZero_data();
    void exitCodeIsZero();
};

void Endings::exitCodeIsZero_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<State>("state");
    // 0: the window is closed; otherwise the exercise limit, in ms.
    QTest::addColumn<int>("limitMs");

    const QStringList none;
    const QStringList treatment{QStringLiteral("--start"), QStringLiteral("treatment")};
    const QStringList shortLimit{QStringLiteral("--limit-ms"), QStringLiteral("1000")};

    QTest::newRow("closed in Idle") << none << none << State::Idle << 0;
    QTest::newRow("closed in Idle, extra speed chosen") << none << kSwitchSpeed << State::Idle << 0;
    QTest::newRow("closed while Lucid running")
        << none << kStartAtNormalSpeed << State::LucidRunning << 0;
    QTest::newRow("closed while Lucid running at extra speed")
        << none << kStartAtExtraSpeed << State::LucidRunning << 0;
    QTest::newRow("closed while Treatment running")
        << treatment << none << State::TreatmentRunning << 0;
    QTest::newRow("limit reached")
        << shortLimit << kStartAtNormalSpeed << State::LucidRunning << 1000;
    QTest::newRow("limit reached at extra speed")
        << shortLimit << kStartAtExtraSpeed << State::LucidRunning << 1000;
}

void Endings::exitCodeIsZero()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, keys);
    QFETCH(State, state);
    QFETCH(int, limitMs);

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    // The program itself wherever it can be driven from the window.
    const QString binary =
        arguments.isEmpty() ? QStringLiteral(SOMNOLUX_PROGRAM) : QStringLiteral(SOMNOLUX_DRIVER);
    ProgramRun run(desktop.server(), desktop.display(), binary, arguments);
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    if (state != State::TreatmentRunning)
        QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));

    if (limitMs > 0) {
        // The limit counts from the start of the exercise, not from the
        // start of the program.
        QVERIFY2(run.isRunning(limitMs + 500),
                 qPrintable(QStringLiteral("ended before the exercise started: ") + run.outcome()));
    }

    QElapsedTimer sinceKeys;
    sinceKeys.start();
    if (!keys.isEmpty())
        QVERIFY(run.pressKeys(keys));
    const QString wrong = confirmState(run, state);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QStringLiteral("; ") + run.outcome()));

    if (limitMs == 0) {
        run.requestClose();
        QVERIFY2(run.waitForExit(), "the window was closed but the program goes on");
    } else {
        QVERIFY2(run.waitForExit(limitMs + kExitTimeoutMs),
                 "the program did not end by itself at the limit");
        QVERIFY2(sinceKeys.elapsed() >= limitMs,
                 qPrintable(QStringLiteral("ended %1 ms after the start, before the %2 ms limit")
                                .arg(sinceKeys.elapsed())
                                .arg(limitMs)));
    }
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
    QVERIFY2(run.process().exitCode() == 0, qPrintable(run.outcome()));
    const auto report = sanitizerReport(run.standardError());
    QVERIFY2(!report, qPrintable(report.value_or(QString())));
}

} // namespace

QTEST_GUILESS_MAIN(Endings)
#include "endings_test.moc"
