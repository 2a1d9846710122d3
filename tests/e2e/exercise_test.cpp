// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lucid-dream exercise on a real X server, as a user starts and watches
// it: the window as it comes up, the keys that start the exercise, and what
// the screen shows while it runs.
#include "tests/e2e/desktop.h"
#include "tests/e2e/page_frame.h"
#include "tests/e2e/program_run.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTest>

using namespace somnolux::e2e;

namespace {

QByteArray fingerprint(const QImage& page, const QRect& area)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(page.constScanLine(y)) + area.left() * 4,
                           area.width() * 4));
    return hash.result();
}

// The band of the page the pictures take, over its full height.
QRect pictureBand()
{
    return QRect(kImage1Control.left(), 0, kImage1Control.width(), kPageSize.height());
}

bool inLabelRows(int y)
{
    return (y >= kLabel1.top() && y <= kLabel1.bottom()) ||
           (y >= kLabel2.top() && y <= kLabel2.bottom());
}

// Outside the phrase labels, the part of the band a shown picture leaves
// uncovered shows the cream page beneath. Returns the first other pixel.
std::optional<QPoint> uncoveredNotCream(const QImage& page, Shown picture)
{
    const QRect band = pictureBand();
    const QRect covered = coveredArea(picture);
    for (int y = band.top(); y <= band.bottom(); ++y) {
        if (inLabelRows(y))
            continue;
        for (int x = band.left(); x <= band.right(); ++x)
            if (!covered.contains(x, y) && (page.pixel(x, y) | 0xff000000) != kCream)
                return QPoint(x, y);
    }
    return std::nullopt;
}

QString describe(QPoint point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

class ExerciseOnScreen : public QObject {
    Q_OBJECT

private slots:
    void windowComesUpAndTheExerciseFlashes();
    void picturesShowPixelForPixel();
    void firstPhraseCycleAtTheChosenSpeed_data();
    void firstPhraseCycleAtTheChosenSpeed();
};

void ExerciseOnScreen::windowComesUpAndTheExerciseFlashes()
{
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    XDisplay& x = desktop.display();
    ProgramRun run(desktop.server(), x, QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));

    // The window: its title, its inside 724 x 295 and centred on the
    // screen, asking to stay on top and not to be resized.
    QCOMPARE(x.title(run.window()), QStringLiteral("Somnolux"));
    const QRect area = run.clientArea();
    QCOMPARE(area.size(), kClientSize);
    const int left = area.left(), right = XServer::kWidth - 1 - area.right();
    const int top = area.top(), bottom = XServer::kHeight - 1 - area.bottom();
    QVERIFY2(qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1,
             qPrintable(QStringLiteral("margins left %1 right %2 top %3 bottom %4")
                            .arg(left)
                            .arg(right)
                            .arg(top)
                            .arg(bottom)));
    QVERIFY2(x.atomListProperty(run.window(), "_NET_WM_STATE")
                 .contains(QStringLiteral("_NET_WM_STATE_ABOVE")),
             qPrintable(x.atomListProperty(run.window(), "_NET_WM_STATE").join(u' ')));
    const SizeHints hints = x.sizeHints(run.window());
    QVERIFY(hints.minimum.has_value() && hints.maximum.has_value());
    QCOMPARE(*hints.minimum, kClientSize);
    QCOMPARE(*hints.maximum, kClientSize);

    // Idle: the start panel and nothing else on the cream page.
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    const QImage idle = run.grabPage();
    const QRect page(QPoint(0, 0), kPageSize);
    for (const QRect& part :
         {QRect(0, 0, page.width(), kPanel.top()),
          QRect(QPoint(kPanel.right() + 1, kPanel.top()), QPoint(page.right(), kPanel.bottom())),
          QRect(QPoint(0, kPanel.bottom() + 1), page.bottomRight())}) {
        QPoint other;
        QVERIFY2(allCream(idle, part, &other),
                 qPrintable(QStringLiteral("in Idle the page shows something at %1; see %2")
                                .arg(describe(other),
                                     keepForInspection(idle, QStringLiteral("e2e-idle")))));
    }

    QElapsedTimer clock;
    clock.start();
    QVERIFY(run.pressKeys(kStartAtNormalSpeed));

    // Grabs a few ticks apart: the pictures come and go, both of them, and
    // the phrases change, Label1 in red and Label2 in blue.
    int image1 = 0, image2 = 0, nothing = 0;
    bool red = false, blue = false;
    QSet<QByteArray> phrases;
    QImage last;
    const bool seen = watchPage(run, clock, 60000, [&](const PageFrame& frame) {
        last = frame.page;
        switch (frame.pictures.shown) {
        case Shown::Image1:
            ++image1;
            break;
        case Shown::Image2:
            ++image2;
            break;
        case Shown::Nothing:
            ++nothing;
            if (inkPixels(frame.page, kLabel2) > 0)
                phrases.insert(fingerprint(frame.page, kLabel2));
            red = red || inkPixels(frame.page, kLabel1, Ink::Red) > 0;
            blue = blue || inkPixels(frame.page, kLabel2, Ink::Blue) > 0;
            break;
        case Shown::Unclear:
            break;
        }
        return image1 >= 2 && image2 >= 2 && nothing >= 4 && phrases.size() >= 3 && red && blue;
    });
    QVERIFY2(seen, qPrintable(QStringLiteral("frames with Image1 %1, Image2 %2, no picture %3; "
                                             "%4 different phrases; red %5, blue %6; last: %7; %8")
                                  .arg(image1)
                                  .arg(image2)
                                  .arg(nothing)
                                  .arg(phrases.size())
                                  .arg(red)
                                  .arg(blue)
                                  .arg(keepForInspection(last, QStringLiteral("e2e-flashing")),
                                       run.outcome())));

    run.requestClose();
    QVERIFY2(run.waitForExit(), "the window was closed but the program goes on");
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
    const auto report = sanitizerReport(run.standardError());
    QVERIFY2(!report, qPrintable(report.value_or(QString())));
}

void ExerciseOnScreen::picturesShowPixelForPixel()
{
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(run.pressKeys(kStartAtNormalSpeed));

    // A grab may fall between two updates; only a grab that shows a
    // picture whole counts, and the closest miss is kept to explain a
    // failure.
    std::optional<PageFrame> exact1, exact2, closest1, closest2;
    bool phrasesBesideTheBand = false, phraseUnderTheBand = false;
    const auto keepClosest = [](std::optional<PageFrame>& closest, const PageFrame& frame,
                                int mismatches, int closestMismatches) {
        if (!closest || mismatches < closestMismatches)
            closest = frame;
    };
    watchPage(run, clock, 60000, [&](const PageFrame& frame) {
        const PictureReading& reading = frame.pictures;
        if (reading.shown == Shown::Image1 && reading.image1Mismatches == 0)
            exact1 = frame;
        if (reading.shown == Shown::Image2 && reading.image2Mismatches == 0)
            exact2 = frame;
        keepClosest(closest1, frame, reading.image1Mismatches,
                    closest1 ? closest1->pictures.image1Mismatches : 0);
        keepClosest(closest2, frame, reading.image2Mismatches,
                    closest2 ? closest2->pictures.image2Mismatches : 0);
        if (reading.exact()) {
            // While a picture is up, the phrases show left and right of it.
            phrasesBesideTheBand =
                phrasesBesideTheBand ||
                (inkPixels(frame.page, leftOfBand(kLabel1)) > 0 &&
                 inkPixels(frame.page, rightOfBand(kLabel1, reading.shown)) > 0 &&
                 inkPixels(frame.page, leftOfBand(kLabel2)) > 0 &&
                 inkPixels(frame.page, rightOfBand(kLabel2, reading.shown)) > 0);
        }
        if (reading.shown == Shown::Nothing) {
            // ... and between pictures they show whole, across the band.
            phraseUnderTheBand =
                phraseUnderTheBand || (inkPixels(frame.page, kLabel1 & pictureBand()) > 0 &&
                                       inkPixels(frame.page, kLabel2 & pictureBand()) > 0);
        }
        return exact1 && exact2 && phrasesBesideTheBand && phraseUnderTheBand;
    });

    const auto missing = [](const char* name, const std::optional<PageFrame>& closest,
                            int PictureReading::*mismatches, QPoint PictureReading::*first) {
        if (!closest)
            return QStringLiteral("no grab at all");
        return QStringLiteral("no grab showed %1 exactly; the closest differs in %2 pixels, "
                              "first at page %3; see %4")
            .arg(QLatin1String(name))
            .arg(closest->pictures.*mismatches)
            .arg(describe(closest->pictures.*first),
                 keepForInspection(closest->page, QStringLiteral("e2e-") + QLatin1String(name)));
    };
    QVERIFY2(exact1, qPrintable(missing("Image1", closest1, &PictureReading::image1Mismatches,
                                        &PictureReading::firstImage1Mismatch)));
    QVERIFY2(exact2, qPrintable(missing("Image2", closest2, &PictureReading::image2Mismatches,
                                        &PictureReading::firstImage2Mismatch)));
    QVERIFY2(phrasesBesideTheBand, "no grab with a picture up showed both phrases beside it");
    QVERIFY2(phraseUnderTheBand, "no grab between pictures showed the phrases across the band");

    // Where a picture does not reach (Image1's columns 479 and 480, Image2's
    // column 480, the rows below each picture control) the cream page shows:
    // nothing is stretched, and Image1's rows 249 to 255 never appear.
    for (const PageFrame* frame : {&*exact1, &*exact2}) {
        const auto other = uncoveredNotCream(frame->page, frame->pictures.shown);
        QVERIFY2(
            !other,
            qPrintable(QStringLiteral("with %1 up, page %2 beside it is not cream; see %3")
                           .arg(QLatin1String(toString(frame->pictures.shown)),
                                describe(other.value_or(QPoint())),
                                keepForInspection(frame->page, QStringLiteral("e2e-uncovered")))));
    }

    run.requestClose();
    QVERIFY(run.waitForExit());
    QCOMPARE(run.process().exitCode(), 0);
}

void ExerciseOnScreen::firstPhraseCycleAtTheChosenSpeed_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("tickMs");
    QTest::newRow("normal speed") << kStartAtNormalSpeed << 50;
    QTest::newRow("extra speed") << kStartAtExtraSpeed << 20;
}

// Through the first cycle the phrases show in red and blue; the wrap on
// tick 83 turns both black. Timed from the start (Image1 comes up at once)
// to the first black grab, that is 83 ticks: 4.15 s at 50 ms, 1.66 s at
// 20 ms. Timers never fire early, so only the grabs' own latency can make
// it look shorter; a late tick makes it longer.
void ExerciseOnScreen::firstPhraseCycleAtTheChosenSpeed()
{
    QFETCH(QStringList, keys);
    QFETCH(int, tickMs);
    constexpr int kTicksToTheWrap = 83;
    constexpr qint64 kGrabLatencyMs = 80, kLatenessMs = 250;

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(run.pressKeys(keys));

    qint64 startMs = -1, blackMs = -1;
    bool coloured = false;
    QImage firstBlack;
    watchPage(run, clock, 60000, [&](const PageFrame& frame) {
        const Shown shown = frame.pictures.shown;
        if (startMs < 0 && (shown == Shown::Image1 || shown == Shown::Image2))
            startMs = frame.elapsedMs;
        if (startMs < 0)
            return false;
        if (shown == Shown::Nothing)
            coloured = coloured || (inkPixels(frame.page, kLabel1, Ink::Red) > 0 &&
                                    inkPixels(frame.page, kLabel2, Ink::Blue) > 0);
        // The pictures hold no dark pixels: anything black is phrase text.
        if (inkPixels(frame.page, kLabel1, Ink::Black) > 10 &&
            inkPixels(frame.page, kLabel2, Ink::Black) > 10) {
            blackMs = frame.elapsedMs;
            firstBlack = frame.page;
            return true;
        }
        return false;
    });
    QVERIFY2(startMs >= 0,
             qPrintable(QStringLiteral("the exercise did not start; ") + run.outcome()));
    QVERIFY2(coloured, "the phrases never showed in red and blue before turning black");
    QVERIFY2(blackMs >= 0, "the phrases never turned black");
    const qint64 cycleMs = blackMs - startMs;
    const qint64 expectedMs = qint64{kTicksToTheWrap} * tickMs;
    QVERIFY2(cycleMs >= expectedMs - kGrabLatencyMs && cycleMs <= expectedMs + kLatenessMs,
             qPrintable(QStringLiteral("black %1 ms after the start, expected %2 ms; see %3")
                            .arg(cycleMs)
                            .arg(expectedMs)
                            .arg(keepForInspection(firstBlack, QStringLiteral("e2e-black")))));
    qInfo("first wrap %lld ms after the start (%lld ms expected)", static_cast<long long>(cycleMs),
          static_cast<long long>(expectedMs));

    run.requestClose();
    QVERIFY(run.waitForExit());
    QCOMPARE(run.process().exitCode(), 0);
}

} // namespace

QTEST_GUILESS_MAIN(ExerciseOnScreen)
#include "exercise_test.moc"
