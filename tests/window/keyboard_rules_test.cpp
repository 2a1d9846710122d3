// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QTabBar>
#include <QTest>

using somnolux::testing::ShownForm;

// The keyboard rules as the Qt window follows them (app/keyboard_rules.h).
class KeyboardRulesTest : public QObject {
    Q_OBJECT

private slots:
    void returnOnAFocusedButtonClicksIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void returnOnAFocusedButtonClicksIt()
    {
        QFETCH(int, key);
        ShownForm f;
        auto& ui = f.form.ui();
        ui.Button3->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ui.Button3);
        QTest::keyClick(ui.Button3, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY2(!ui.Panel1->isVisible(), "the start button was not clicked");
        QTRY_VERIFY(f.unit.TickCount >= 1);
    }

    // From a button of the first page to the memos of the others: the tab
    // row keeps the focus, no memo gets a caret.
    void clickingATabLeavesTheFocusOnTheTabRow()
    {
        ShownForm f;
        auto& ui = f.form.ui();
        QTabBar* row = ui.PageControl1->tabBar();
        for (const int page : {1, 2, 0, 2}) {
            ui.Button3->setFocus(Qt::TabFocusReason);
            if (page != 0)
                QTRY_COMPARE(QApplication::focusWidget(), ui.Button3);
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
                QVERIFY(focus != nullptr);
                QCOMPARE(focus->parentWidget(), button->parentWidget());
            }
        }
    }
};

QTEST_MAIN(KeyboardRulesTest)
#include "keyboard_rules_test.moc"
