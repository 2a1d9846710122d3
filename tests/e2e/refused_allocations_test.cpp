// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a machine out of memory for a while: the blocks a
// phrase's look is painted into are refused from the start until a second
// into the exercise. Nothing it shows then or later may be a look it could
// not make.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace somnolux::e2e;

namespace {

// A phrase label's look is painted into an image of the label's size, 4
// bytes a pixel; the range takes in that and nothing much smaller or larger.
constexpr int kLookBytes = 4 * 690 * 73;
constexpr int kRefuseFrom = kLookBytes * 3 / 4;
constexpr int kRefuseTo = kLookBytes * 5 / 4;

// A phrase covers at most about two fifths of the label beside the
// pictures; a look painted into nothing shows as one solid bar.
constexpr double kMostInk = 0.8;

double inkShare(const QImage& page, const QRect& area)
{
    const QRect clipped = area & page.rect();
    return static_cast<double>(inkPixels(page, clipped)) /
           static_cast<double>(clipped.width() * clipped.height());
}

} // namespace

class RefusedAllocations : public QObject {
    Q_OBJECT

private slots:
    void looksRefusedAreNeverShown();
};

void RefusedAllocations::looksRefusedAreNeverShown()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString refusing = scratch.filePath(QStringLiteral("refusing"));
    QFile flag(refusing);
    QVERIFY(flag.open(QIODevice::WriteOnly));
    flag.close();

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM), {},
                   [&refusing](QProcess& process) {
                       QProcessEnvironment environment = process.processEnvironment();
                       environment.insert(QStringLiteral("LD_PRELOAD"),
                                          QStringLiteral(SOMNOLUX_REFUSED_ALLOCATIONS));
                       environment.insert(QStringLiteral("SOMNOLUX_REFUSE_WHILE"), refusing);
                       environment.insert(QStringLiteral("SOMNOLUX_REFUSE_FROM"),
                                          QString::number(kRefuseFrom));
                       environment.insert(QStringLiteral("SOMNOLUX_REFUSE_TO"),
                                          QString::number(kRefuseTo));
                       process.setProcessEnvironment(environment);
                   });
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    QVERIFY(run.pressKeys(kStartAtNormalSpeed));

    QElapsedTimer clock;
    clock.start();
    bool refusingNow = true;
    int frames = 0, redPhrases = 0;
    double mostInk = 0;
    QStringList wrong;
    watchPage(run, clock, 6000, [&](const PageFrame& frame) {
        if (refusingNow && frame.elapsedMs >= 1000) {
            QFile::remove(refusing);
            refusingNow = false;
        }
        ++frames;
        for (const QRect& label : {kLabel1, kLabel2})
            for (const QRect& part : {leftOfBand(label), rightOfBand(label, Shown::Image2)}) {
                const double share = inkShare(frame.page, part);
                mostInk = std::max(mostInk, share);
                if (share > kMostInk && wrong.size() < 5)
                    wrong << QStringLiteral("at %1 ms, %2 %% ink in (%3, %4) %5 x %6: %7")
                                 .arg(frame.elapsedMs)
                                 .arg(share * 100, 0, 'f', 0)
                                 .arg(part.x())
                                 .arg(part.y())
                                 .arg(part.width())
                                 .arg(part.height())
                                 .arg(keepForInspection(
                                     frame.page, QStringLiteral("refused_look_%1").arg(frames)));
            }
        if (!refusingNow && inkPixels(frame.page, leftOfBand(kLabel1), Ink::Red) > 0)
            ++redPhrases;
        return false;
    });
    QVERIFY2(!refusingNow, qPrintable(run.outcome()));
    qInfo("%d grabs, the most ink beside the pictures %.0f %%", frames, mostInk * 100);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    // The phrases came once the memory was back.
    QVERIFY2(redPhrases > 0, "no red phrase was seen after the allocations came back");

    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    // The refusals reached the program: else this tested nothing.
    const QByteArray errors = run.standardError();
    const qsizetype said = errors.indexOf("refused allocations: ");
    QVERIFY2(said >= 0, errors.constData());
    const int count =
        errors.mid(said + 21, errors.indexOf('\n', said) - said - 21).trimmed().toInt();
    qInfo("%d allocations refused", count);
    QVERIFY2(count > 0, errors.constData());
}

QTEST_GUILESS_MAIN(RefusedAllocations)
#include "refused_allocations_test.moc"
