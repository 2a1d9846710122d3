// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Screens of other depths than the usual 24 bits: a palette of 256 colours
// is refused at once with one plain line, 16 bits show the window.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QElapsedTimer>
#include <QTest>

using namespace somnolux::e2e;

namespace {

// What Qt says for each paint it cannot do.
constexpr char kFailedPaint[] = "QPainter";

// Close to `expected` in each colour: a 16-bit screen keeps 5 or 6 bits of
// each.
bool near(QRgb pixel, QRgb expected)
{
    return qAbs(qRed(pixel) - qRed(expected)) <= 8 && qAbs(qGreen(pixel) - qGreen(expected)) <= 8 &&
           qAbs(qBlue(pixel) - qBlue(expected)) <= 8;
}

// The idle page drawn: cream in its corner and the start panel's texts.
bool idlePageShown(const QImage& page)
{
    return !page.isNull() && near(page.pixel(page.width() - 1, page.height() - 1), kCream) &&
           inkPixels(page, kPanel, Ink::Black) > 0;
}

} // namespace

class ScreenDepth : public QObject {
    Q_OBJECT

private slots:
    void screenDepth_data();
    void screenDepth();
};

void ScreenDepth::screenDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("refusal"); // the line that refuses it; empty: it works
    QTest::newRow("8 bits: refused")
        << 8 << QStringLiteral("shows only 256 colours (8 bits per pixel)");
    QTest::newRow("16 bits: works") << 16 << QString();
}

void ScreenDepth::screenDepth()
{
    QFETCH(int, depth);
    QFETCH(QString, refusal);
    Desktop desktop(QSize(XServer::kWidth, XServer::kHeight), depth);
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));

    if (!refusal.isEmpty()) {
        QVERIFY2(
            run.waitForExit(),
            qPrintable(QStringLiteral("the program did not refuse the screen; ") + run.outcome()));
        QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
        QCOMPARE(run.process().exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(run.standardError()).trimmed();
        QVERIFY2(!errors.contains(u'\n') && errors.startsWith(QStringLiteral("somnolux: ")) &&
                     errors.contains(refusal) && errors.contains(desktop.server().display()),
                 qPrintable(errors));
        qInfo("%s", qPrintable(errors));
        return;
    }

    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QElapsedTimer clock;
    clock.start();
    QImage page;
    while (clock.elapsed() < kWindowTimeoutMs && run.isRunning(20)) {
        page = run.grabPage();
        if (desktop.display().inputFocus() == run.window() && idlePageShown(page))
            break;
    }
    QVERIFY2(idlePageShown(page),
             qPrintable(QStringLiteral("the idle page was not drawn (%1); ")
                            .arg(keepForInspection(page, QStringLiteral("screen_depth"))) +
                        run.outcome()));
    // The exercise's red and blue pictures reach the screen.
    QVERIFY(run.pressKeys({QStringLiteral("Tab"), QStringLiteral("space")}));
    bool red = false, blue = false;
    clock.restart();
    while (!(red && blue) && clock.elapsed() < 30000 && run.isRunning(7)) {
        page = run.grabPage();
        red = red || inkPixels(page, coveredArea(Shown::Image1), Ink::Red) > 1000;
        blue = blue || inkPixels(page, coveredArea(Shown::Image1), Ink::Blue) > 1000;
    }
    QVERIFY2(red && blue, qPrintable(QStringLiteral("no pictures; ") + run.outcome()));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY2(!run.standardError().contains(kFailedPaint), qPrintable(run.outcome()));
}

QTEST_GUILESS_MAIN(ScreenDepth)
#include "screen_depth_test.moc"
