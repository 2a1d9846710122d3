// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

using somnolux::testing::ShownForm;

// The keyboard rules as the Qt window follows them (app/keyboard_rules.h).
class KeyboardRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Both rows send a key that should click the focused button: the main Return key and the
    // keypad Enter.
    void returnOnAFocusedButtonClicksIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // Focuses Button3 and presses the key on it. The test takes a hidden Panel1 as the sign that
    // the click ran, and then waits for the unit's TickCount to reach at least one.
    void returnOnAFocusedButtonClicksIt()
    {
        QFETCH(int, key);
        ShownForm f;
        auto& ui = f.form.ui();
        ui.Button3->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE polls, because the focus lands only once the shown window processes it;
        // pressing the key earlier would go to another widget.
        QTRY_COMPARE(QApplication::focusWidget(), ui.Button3);
        // Keypad Enter is sent with KeypadModifier, as a real keypad press carries it; Return goes
        // with no modifier.
        QTest::keyClick(ui.Button3, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Checked at once, with no polling: the click's effect on Panel1 must already be visible
        // when keyClick returns.
        QVERIFY2(!ui.Panel1->isVisible(), "the start button was not clicked");
        // The tick comes from a timer after the click, so this check is polled rather than made at
        // once.
        QTRY_VERIFY(f.unit.TickCount >= 1);
    }

    // A held key repeats its press; the button is clicked once, whether or
    // not the press says it is a repeat (under X it does not).
    void aHeldKeyClicksOnce_data()
    {
        // saysRepeat sets the autorepeat flag on the five extra presses; only the Return row sets
        // it, to cover both kinds of repeat.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saysRepeat");
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << false;
        QTest::newRow("Return marked as repeat") << int(Qt::Key_Return) << true;
    }

    void aHeldKeyClicksOnce()
    {
        QFETCH(int, key);
        QFETCH(bool, saysRepeat);
        ShownForm f;
        auto& ui = f.form.ui();
        ui.Button5->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ui.Button5);
        // The spy counts every clicked signal from Button5 from here on.
        QSignalSpy clicks(ui.Button5, &QPushButton::clicked);
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // The first press of the hold, sent with no autorepeat flag.
        QTest::keyPress(ui.Button5, Qt::Key(key), modifiers);
        // Five more presses with no release between them, as a held key delivers them.
        for (int repeat = 0; repeat < 5; ++repeat) {
            // Built by hand so that its autorepeat flag can follow saysRepeat; the event carries
            // no text.
            QKeyEvent again(QEvent::KeyPress, key, modifiers, QString(), saysRepeat);
            QApplication::sendEvent(ui.Button5, &again);
        }
        // The single release ends the hold; exactly one click is expected by this point.
        QTest::keyRelease(ui.Button5, Qt::Key(key), modifiers);
        QCOMPARE(clicks.count(), 1);
        // The next press is a press again.
        QTest::keyClick(ui.Button5, Qt::Key(key), modifiers);
        // keyClick sends a press and a release, so the count rises to 2. This shows the release
        // reset the hold and a fresh press clicks again.
        QCOMPARE(clicks.count(), 2);
    }

    // The same through a real X server: the key held down for 1.2 s, so
    // that the server repeats it (from 0.66 s on, by default), then let go.
    void aKeyHeldOnTheXServerClicksOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Return") << QString("Return");
        QTest::newRow("space") << QString("space");
    }

    // Skipped on any platform but xcb. xdotool makes the X server itself generate the key events,
    // so the server's own autorepeat is what gets tested.
    void aKeyHeldOnTheXServerClicksOnce()
    {
        QFETCH(QString, key);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the _x11 run)");
        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        QVERIFY2(!xdotool.isEmpty(), "xdotool is not installed");
        ShownForm f;
        auto& ui = f.form.ui();
        // X sends keys only to the active window, so the test waits for activation before setting
        // focus.
        QTRY_VERIFY(f.form.isActiveWindow());
        ui.Button5->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ui.Button5);
        QSignalSpy clicks(ui.Button5, &QPushButton::clicked);
        // Runs xdotool and counts it a success only if it finishes within 10 s with exit code 0.
        auto xdotoolRun = [&xdotool](const QStringList& arguments) {
            QProcess process;
            process.start(xdotool, arguments);
            return process.waitForFinished(10000) && process.exitCode() == 0;
        };
        QVERIFY(xdotoolRun({"keydown", key}));
        // 1200 ms goes past the 0.66 s repeat delay, so the server sends several repeats before
        // the release.
        QTest::qWait(1200);
        QVERIFY(xdotoolRun({"keyup", key}));
        // Lets the release and any queued repeats be handled before the clicks are counted.
        QTest::qWait(200);
        QCOMPARE(clicks.count(), 1);
    }

    // step is +1 for the forward chords and -1 for the backward ones. Ctrl+Shift+Tab arrives as
    // Key_Backtab with both modifiers.
    void pagesTurnFromAnyControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << -1;
    }

    // From a text of the help page, from the tab row and from a button,
    // round the three pages; the focus is left on the tab row.
    void pagesTurnFromAnyControl()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        ShownForm f;
        auto& ui = f.form.ui();
        QTabBar* row = ui.PageControl1->tabBar();
        ui.PageControl1->setCurrentIndex(1);
        ui.Memo1->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ui.Memo1);
        // Tracks the expected page, starting from page 1, where Memo1 sits.
        int page = 1;
        // Four presses on three pages wrap at least once. Forward goes 1→2→0→1→2; backward goes
        // 1→0→2→1→0.
        for (int press = 0; press < 4; ++press) {
            // Each press goes to whichever widget holds the focus: Memo1 first, then the tab row.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
            // Adding 3 keeps the left side non-negative, because C++ % of a negative number is
            // negative. For example, (0 - 1 + 3) % 3 = 2.
            page = (page + step + 3) % 3;
            QCOMPARE(ui.PageControl1->currentIndex(), page);
            QCOMPARE(QApplication::focusWidget(), row);
        }
        ui.PageControl1->setCurrentIndex(0);
        ui.Button5->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ui.Button5);
        // From Button5 on page 0, one press must turn to page 1 going forward or page 2 going
        // back. The button's text must stay unchanged, which the test takes as proof that the
        // chord did not click it.
        QTest::keyClick(ui.Button5, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ui.PageControl1->currentIndex(), (step + 3) % 3);
        QCOMPARE(ui.Button5->text(), QString(" Норма ")); // not clicked
    }

    // Tab goes through both texts of the help page to the tab row, and
    // Escape in a text changes nothing.
    void tabWalksTheTextsAndEscapeKeepsThem()
    {
        // Starts with the focus on the tab row of page 1. Each pass presses Escape and then Tab,
        // and expects Memo1, then Memo2, then the row again.
        ShownForm f;
        auto& ui = f.form.ui();
        QTabBar* row = ui.PageControl1->tabBar();
        ui.PageControl1->setCurrentIndex(1);
        row->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), row);
        // Memo1's text is saved before any Escape, so that any edit made by the keys would show.
        const QString memo1 = ui.Memo1->toPlainText();
        for (QWidget* next : {static_cast<QWidget*>(ui.Memo1), static_cast<QWidget*>(ui.Memo2),
                              static_cast<QWidget*>(row)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(ui.Memo1->toPlainText(), memo1);
        // Escape must not hide either memo.
        QVERIFY(ui.Memo1->isVisible() && ui.Memo2->isVisible());
    }

    // From a button of the first page to the memos of the others: the tab
    // row keeps the focus, no memo gets a caret.
    void clickingATabLeavesTheFocusOnTheTabRow()
    {
        // Goes to pages 1, 2, 0 and 2, so that every tab is clicked and page 2 is reached from
        // both of its neighbours.
        ShownForm f;
        auto& ui = f.form.ui();
        QTabBar* row = ui.PageControl1->tabBar();
        for (const int page : {1, 2, 0, 2}) {
            ui.Button3->setFocus(Qt::TabFocusReason);
            // For the pass to page 0 the focus on Button3 is not awaited; the tab click alone must
            // still leave the focus on the row.
            if (page != 0)
                QTRY_COMPARE(QApplication::focusWidget(), ui.Button3);
            // Clicks the centre of the target tab's rectangle, in the tab bar's own coordinates.
            QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(page).center());
            QCOMPARE(ui.PageControl1->currentIndex(), page);
            QCOMPARE(QApplication::focusWidget(), row);
        }
    }

    void arrowsStayInTheGroupBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("Right") << int(Qt::Key_Right);
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }

    // For each of Button3 and Button5, three presses of the key. After each press the focus must
    // still be on a widget with the same parent as the button.
    void arrowsStayInTheGroupBox()
    {
        QFETCH(int, key);
        ShownForm f;
        auto& ui = f.form.ui();
        for (QPushButton* button : {ui.Button3, ui.Button5}) {
            button->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), button);
            for (int press = 0; press < 3; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
                QWidget* focus = QApplication::focusWidget();
                // A null focus widget would fail here, before its parent is read.
                QVERIFY(focus != nullptr);
                QCOMPARE(focus->parentWidget(), button->parentWidget());
            }
        }
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test. The .moc include
// provides the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(KeyboardRulesTest)
#include "keyboard_rules_test.moc"
