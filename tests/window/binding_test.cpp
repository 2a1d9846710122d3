// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"
#include "window/qt/pictures.h"
#include "window/qt/ui/fonts.h"
#include "window/qt/ui/style.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace std::chrono_literals;
using namespace std::string_view_literals;
using somnolux::ControlModel;
using somnolux::milliseconds;
using somnolux::testing::PaintCounter;
using somnolux::testing::ShownForm;

using ModelWrite = std::function<void(ControlModel&)>;
Q_DECLARE_METATYPE(ModelWrite)

class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Somnolux"));
        QApplication::setStyle(new somnolux::window::WindowStyle);
        somnolux::window::installFontStandIns();
    }

    void widgetsStartWithTheModelsValues()
    {
        ShownForm f;
        auto& ui = f.form.ui();
        QCOMPARE(ui.Label1->text(), QString());
        QCOMPARE(ui.Label3->text(), QStringLiteral("0"));
        QCOMPARE(ui.Label5->text(), QStringLiteral("0"));
        QCOMPARE(ui.Button5->text(), QStringLiteral(" Норма "));
        QCOMPARE(ui.Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(ui.Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(ui.Panel1->isVisible());
        QVERIFY(!ui.Image1->isShown());
        QVERIFY(!ui.Image2->isShown());
        for (int n = 1; n <= 3; ++n) {
            const somnolux::app::TickSource& timer = f.form.timers().timer(n);
            QVERIFY(!timer.isRunning());
            QVERIFY(timer.nextDeadline() == 0ns);
        }
    }

    void theWindowCarriesTheIcon()
    {
        ShownForm f;
        const QImage shown =
            f.form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage built =
            somnolux::window::programIcon().pixmap(32, 32).toImage().convertToFormat(
                QImage::Format_ARGB32);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, built);
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0); // a corner outside the badge
        QCOMPARE(qAlpha(shown.pixel(16, 2)), 255);
        QVERIFY(f.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!f.form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(f.form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(f.form.minimumSize(), f.form.maximumSize());
    }

    // Only a real change reaches the screen, and only on its own control.
    void repaintsOnlyWhatChanged_data()
    {
        QTest::addColumn<ModelWrite>("write");
        // The control that must repaint, if any; no other watched control may,
        // except the labels lying under a picture that is shown or hidden.
        QTest::addColumn<QString>("repainted");
        auto row = [](const char* name, ModelWrite w, const char* repainted) {
            QTest::newRow(name) << w << QString::fromLatin1(repainted);
        };
        row(
            "same caption", [](ControlModel& c) { c.Label1.Caption = ""sv; }, "");
        row(
            "same colour", [](ControlModel& c) { c.Label1.Font.Color = somnolux::clRed; }, "");
        row(
            "same visibility", [](ControlModel& c) { c.Image1.Visible = false; }, "");
        row(
            "new caption on Label1", [](ControlModel& c) { c.Label1.Caption = "Думай"sv; },
            "Label1");
        row(
            "new caption on Label2", [](ControlModel& c) { c.Label2.Caption = "Думай"sv; },
            "Label2");
        row(
            "new colour on Label2",
            [](ControlModel& c) { c.Label2.Font.Color = somnolux::clBlack; }, "Label2");
        row(
            "Image1 shown", [](ControlModel& c) { c.Image1.Visible = true; }, "Image1");
        row(
            "Image2 shown", [](ControlModel& c) { c.Image2.Visible = true; }, "Image2");
        row(
            "hidden counter", [](ControlModel& c) { c.Label3.Caption = "7"sv; }, "");
    }

    void repaintsOnlyWhatChanged()
    {
        QFETCH(ModelWrite, write);
        QFETCH(QString, repainted);
        ShownForm f;
        auto& ui = f.form.ui();
        PaintCounter paints;
        const std::map<QString, QWidget*> watched{{"Label1", ui.Label1},
                                                  {"Label2", ui.Label2},
                                                  {"Image1", ui.Image1},
                                                  {"Image2", ui.Image2}};
        for (const auto& entry : watched)
            paints.watch(entry.second);
        QVERIFY(paints.waitUntilQuiet()); // the first showing has finished painting
        paints.reset();

        write(f.controls);
        // The write is applied at once but painted only when the loop runs.
        for (const auto& entry : watched)
            QCOMPARE(paints.count(entry.second), 0);
        if (!repainted.isEmpty())
            QTRY_VERIFY(paints.count(watched.at(repainted)) > 0);
        // Any repaint it wrongly caused elsewhere would have come by now.
        QVERIFY(paints.waitUntilQuiet());
        const bool pictureChanged = repainted.startsWith("Image");
        for (const auto& [name, widget] : watched) {
            if (pictureChanged && name.startsWith("Label"))
                continue; // beneath the picture's rectangle
            QCOMPARE(paints.count(widget) > 0, name == repainted);
        }
        if (repainted == "Label1")
            QCOMPARE(ui.Label1->text(), QStringLiteral("Думай"));
    }

    void captionsReadBackByteExact()
    {
        ShownForm f;
        const std::string caption = " Асинхр \t ";
        f.controls.Button6.Caption = caption;
        QCOMPARE(f.controls.Button6.Caption.value(), caption);
        QCOMPARE(f.form.ui().Button6->text(), QString::fromUtf8(caption.c_str()));
    }

    // Writing a timer's current value keeps its count; a new value restarts it.
    void timerCountsRestartOnlyOnChange()
    {
        ShownForm f;
        const somnolux::app::TickSource& timer1 = f.form.timers().timer(1);
        // The deadlines are on the monotonic clock, steady_clock's here.
        const auto remaining = [&] {
            return timer1.nextDeadline() - std::chrono::steady_clock::now().time_since_epoch();
        };
        f.controls.Timer1.Interval = milliseconds{400};
        QVERIFY(!timer1.isRunning()); // an interval alone starts nothing
        f.controls.Timer1.Enabled = true;
        QVERIFY(timer1.isRunning());
        QVERIFY(timer1.interval() == 400ms);

        // Let the count run down by half, so that a restart would show.
        QTRY_VERIFY(remaining() <= 200ms);
        const auto running = timer1.nextDeadline();
        f.controls.Timer1.Enabled = true;
        f.controls.Timer1.Interval = milliseconds{400};
        QVERIFY(timer1.nextDeadline() == running);

        f.controls.Timer1.Interval = milliseconds{300};
        QVERIFY(remaining() > 200ms);
        QVERIFY(timer1.interval() == 300ms);

        f.controls.Timer1.Interval = milliseconds{0}; // no interval, no ticks
        QVERIFY(!timer1.isRunning());
    }

    void speedToggleThenStartTicksEvery20Milliseconds()
    {
        ShownForm f;
        auto& ui = f.form.ui();
        QTest::mouseClick(ui.Button5, Qt::LeftButton);
        QCOMPARE(ui.Button5->text(), QStringLiteral(" Экстра "));
        QTest::mouseClick(ui.Button3, Qt::LeftButton);

        QVERIFY(!ui.Panel1->isVisible());
        QVERIFY(ui.Image1->isShown());
        QVERIFY(!ui.Image2->isShown());
        QVERIFY(f.form.timers().timer(1).interval() == 20ms);
        QVERIFY(f.form.timers().timer(1).isRunning());
        QVERIFY(!f.form.timers().timer(2).isRunning());
        QVERIFY(f.form.timers().timer(3).interval() == 600000ms);
        QVERIFY(f.form.timers().timer(3).isRunning());
        QCOMPARE(ui.Label3->text(), QStringLiteral("0")); // the first tick is an interval away

        QTRY_VERIFY_WITH_TIMEOUT(ui.Label3->text().toInt() >= 3, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!ui.Label1->text().isEmpty(), 5000);
        QCOMPARE(ui.Label5->text().isEmpty(), false);
    }

    void unreachableButtonsRaiseNoClick()
    {
        ShownForm f;
        auto& ui = f.form.ui();
        ui.Button6->click(); // disabled
        ui.Button1->click(); // hidden
        QCOMPARE(f.controls.Button6.Caption.value(), std::string(" Синхр "));
        QCOMPARE(f.controls.Label3.Caption.value(), std::string("0"));
    }

    void aCorruptedCounterIsReportedOncePerTickAndTheLoopGoesOn()
    {
        ShownForm f;
        QStringList reported;
        f.form.setErrorReporter([&](const QString& message) { reported << message; });
        f.form.invoke("Button5Click");
        f.form.invoke("Button3Click");
        QTRY_VERIFY_WITH_TIMEOUT(f.unit.TickCount >= 1, 5000);

        f.controls.Label3.Caption = "twelve"sv;
        const std::string label5 = f.controls.Label5.Caption.value();
        QTRY_VERIFY_WITH_TIMEOUT(reported.size() >= 3, 5000);
        for (const QString& message : reported)
            QVERIFY2(message.contains("\"twelve\""), qPrintable(message));
        // Each failing tick stopped at the tick counter: the phrase counter
        // never moved.
        QCOMPARE(f.controls.Label5.Caption.value(), label5);

        f.controls.Label3.Caption = "40"sv;
        const qsizetype errorsSoFar = reported.size();
        QTRY_VERIFY_WITH_TIMEOUT(f.unit.TickCount >= 43, 5000);
        QVERIFY(reported.size() <= errorsSoFar + 1); // at most the tick in flight
    }

    void anErrorIsShownInACriticalBoxCaptionedWithTheTitle()
    {
        ShownForm f;
        f.controls.Label3.Caption = "x"sv;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        f.form.invoke("Button4Click");
        QCOMPARE(title, QStringLiteral("Somnolux"));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(text.contains("\"x\""));
        QCOMPARE(f.controls.Label1.Caption.value(), std::string()); // the tick stopped early
    }

    // While the box is open the loop runs on; an error meanwhile goes to the
    // somnolux.errors log instead of a second box.
    void aSecondErrorWhileTheBoxIsOpenGoesToTheErrorsLog()
    {
        ShownForm f;
        f.controls.Label3.Caption = "x"sv;
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (type == QtWarningMsg && qstrcmp(context.category, "somnolux.errors") == 0)
                    logged << message;
            });
        int boxesOpen = -1;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            f.form.invoke("Button4Click");
            boxesOpen = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible())
                    ++boxesOpen;
            QApplication::activeModalWidget()->close();
        });
        f.form.invoke("Button4Click");
        qInstallMessageHandler(previous);

        QCOMPARE(boxesOpen, 1);
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.front().contains("\"x\""), qPrintable(logged.front()));
    }

    void aTimerThatCannotBeHadLeavesThePanelUp()
    {
        ShownForm f;
        QStringList reported;
        f.form.setErrorReporter([&](const QString& message) { reported << message; });
        f.form.timers().setProvider([](int timer) { return timer != 1; });
        QTest::mouseClick(f.form.ui().Button3, Qt::LeftButton);

        QCOMPARE(reported, QStringList{QStringLiteral("Not enough timers available")});
        QVERIFY(f.form.ui().Panel1->isVisible());
        QVERIFY(!f.form.timers().timer(3).isRunning());
        QVERIFY(!f.form.ui().Image1->isShown());
        QVERIFY(f.form.ui().Button5->isEnabled()); // still Idle: the user can go on
    }

    // The refused write left the model as the window is, so the next click
    // asks for the timer again and, given it, runs the exercise.
    void aSecondStartAfterARefusedTimerStartsTheExercise()
    {
        ShownForm f;
        auto& ui = f.form.ui();
        QStringList reported;
        f.form.setErrorReporter([&](const QString& message) { reported << message; });
        bool refuseTimer1 = true;
        f.form.timers().setProvider([&](int timer) { return timer != 1 || !refuseTimer1; });
        QTest::mouseClick(ui.Button3, Qt::LeftButton);
        QCOMPARE(reported.size(), 1);
        QVERIFY(!f.controls.Timer1.Enabled);
        QVERIFY(!f.form.timers().timer(1).isRunning());

        refuseTimer1 = false;
        QTest::mouseClick(ui.Button3, Qt::LeftButton);
        QCOMPARE(reported.size(), 1);
        QVERIFY(f.controls.Timer1.Enabled);
        QVERIFY(f.form.timers().timer(1).isRunning());
        QVERIFY(f.form.timers().timer(3).isRunning());
        QVERIFY(!ui.Panel1->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(ui.Label3->text().toInt() >= 2, 5000); // it ticks
    }

    void theHaltEndsTheLoopWithZeroAndNothingRunsAfterIt()
    {
        ShownForm f;
        f.controls.Timer3.Interval = milliseconds{150};
        f.form.invoke("Button5Click");
        f.form.invoke("Button3Click");
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        safety.start(10000);
        const int code = QCoreApplication::exec();

        QCOMPARE(code, 0);
        QVERIFY(f.form.isHalted());
        for (int n = 1; n <= 3; ++n)
            QVERIFY(!f.form.timers().timer(n).isRunning());
        const std::string counter = f.controls.Label3.Caption.value();
        QVERIFY(counter != "0"); // ticks ran before the limit
        f.form.invoke("Button1Click");
        QCOMPARE(f.controls.Label3.Caption.value(), counter);
    }

    void closingTheWindowEndsTheLoopWithZero()
    {
        ShownForm f;
        f.form.invoke("Button3Click"); // an exercise in progress simply stops
        QTimer::singleShot(100, &f.form, &QWidget::close);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!f.form.isVisible());
    }

    void focusRunsTabRowThenTheTwoUsableButtons()
    {
        ShownForm f;
        auto& ui = f.form.ui();
        QWidget* tabRow = ui.PageControl1->tabBar();
        QTRY_COMPARE(QApplication::focusWidget(), tabRow);
        const QList<QWidget*> expected{ui.Button3, ui.Button5, tabRow, ui.Button3};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(ui.Button3, Qt::Key_Space); // starts the exercise
        QVERIFY(!ui.Panel1->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), tabRow);
        QTest::keyClick(tabRow, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tabRow);
    }

    // A picture is drawn at its natural size from the control's top-left
    // corner, cut at the control and at the page's top edge; where it does
    // not reach, what lies beneath shows. At any screen density each picture
    // pixel stays a sharp block of one colour.
    void picturesDrawUnscaledAndClipped_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("pageTop");       // the control's top on the page
        QTest::addColumn<int>("uncoveredFrom"); // first page column inside the control left bare
        QTest::newRow("Image1") << 1 << 0 << 479;
        QTest::newRow("Image2") << 2 << -4 << 480;
    }

    void picturesDrawUnscaledAndClipped()
    {
        QFETCH(int, image);
        QFETCH(int, pageTop);
        QFETCH(int, uncoveredFrom);
        ShownForm f;
        auto& ui = f.form.ui();
        const QImage& picture = somnolux::window::stimulusPicture(image);
        somnolux::testing::waitUntilPreparedOnServer(f.form);
        f.controls.Panel1.Visible = false; // as after the start
        (image == 1 ? f.controls.Image1.Visible : f.controls.Image2.Visible) = true;
        const QImage page = somnolux::testing::shownImage(*ui.TabSheet1);
        const qreal ratio = page.devicePixelRatio();
        auto pagePixel = [&](int x, int y) {
            return QColor(
                page.pixel(qRound((x + 0.5) * ratio - 0.5), qRound((y + 0.5) * ratio - 0.5)));
        };
        // Picture row y lies on page row pageTop + y; rows above the page and
        // below the control's 249 rows are cut off.
        const int firstRow = std::max(0, -pageTop);
        const int lastRow = std::min(picture.height(), 249) - 1;
        int mismatches = 0;
        for (int y = firstRow; y <= lastRow; ++y)
            for (int x = 0; x < picture.width(); ++x)
                mismatches +=
                    pagePixel(224 + x, pageTop + y) != QColor(picture.pixel(x, y)) ? 1 : 0;
        QCOMPARE(mismatches, 0);
        // The control's last columns are not covered by the picture.
        for (int x = uncoveredFrom; x <= 480; ++x) {
            const QColor bare = pagePixel(x, 10);
            QVERIFY2(bare != QColor(255, 0, 0) && bare != QColor(0, 0, 255),
                     qPrintable(bare.name()));
        }
        // Just below the control the picture's further rows do not show: the
        // cream page does.
        QCOMPARE(pagePixel(300, pageTop + 249), QColor(255, 251, 240));
        // Only pure red and blue within the picture, even when scaled.
        for (int y = qRound(10 * ratio); y < qRound(240 * ratio); ++y)
            for (int x = qRound(230 * ratio); x < qRound(470 * ratio); ++x) {
                const QRgb p = page.pixel(x, y);
                QVERIFY(p == qRgb(255, 0, 0) || p == qRgb(0, 0, 255));
            }
    }

    // A picture that does not show leaves what lies beneath it, the phrases
    // included, exactly as it would be without the picture, and a later
    // change beneath it shows through.
    void aHiddenPictureShowsWhatLiesBeneath_data()
    {
        QTest::addColumn<int>("image");
        QTest::newRow("Image1") << 1;
        QTest::newRow("Image2") << 2;
    }

    void aHiddenPictureShowsWhatLiesBeneath()
    {
        QFETCH(int, image);
        ShownForm f;
        auto& ui = f.form.ui();
        auto& visible = image == 1 ? f.controls.Image1.Visible : f.controls.Image2.Visible;
        somnolux::testing::waitUntilPreparedOnServer(f.form);
        f.controls.Panel1.Visible = false;     // as after the start
        f.controls.Label1.Caption = "Думай"sv; // beneath both pictures
        auto page = [&] { return somnolux::testing::shownImage(*ui.TabSheet1); };
        const QImage bare = page();

        visible = true;
        QVERIFY(page() != bare);
        visible = false;
        QCOMPARE(page(), bare);

        f.controls.Label1.Caption = "Спи"sv;
        const QImage changed = page();
        QVERIFY(changed != bare);
        visible = true;
        visible = false;
        QCOMPARE(page(), changed);
    }
};

QTEST_MAIN(BindingTest)
#include "binding_test.moc"
