// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The memos of the help and sheet pages on screen: a selection shows only
// while its memo has the focus, and the text starts at the memo's edges.
#include "tests/window/window_fixture.h"
#include "window/qt/ui/style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

using somnolux::testing::ShownForm;

namespace {

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
        }
    }
    return count;
}

// The first column and the first row, in widget pixels, that hold anything
// but the background.
QPoint firstInk(const QImage& image, const QColor& background)
{
    const qreal ratio = image.devicePixelRatio();
    int left = image.width(), top = image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() != background.rgb()) {
                left = qMin(left, x);
                top = qMin(top, y);
            }
        }
    }
    return QPoint(qFloor(left / ratio), qFloor(top / ratio));
}

} // namespace

class MemoLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new somnolux::window::WindowStyle); }

    void selectionHiddenWithoutFocus()
    {
        ShownForm f;
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        auto& ui = f.form.ui();
        ui.PageControl1->setCurrentWidget(ui.TabSheet2);
        QPlainTextEdit* memo = ui.Memo1;
        memo->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(memo->textCursor().hasSelection());
        const QColor highlight = memo->palette().color(QPalette::Active, QPalette::Highlight);
        QVERIFY2(pixelsOf(memo->grab().toImage(), highlight) > 0, "no selection shown with focus");

        // Tab moves on to Memo2: Memo1 keeps its selection but shows none,
        // so it looks exactly as it does with nothing selected.
        QTest::keyClick(memo, Qt::Key_Tab);
        QTRY_VERIFY(ui.Memo2->hasFocus());
        QVERIFY(memo->textCursor().hasSelection());
        const QImage unfocused = memo->grab().toImage();
        const QTextCursor selection = memo->textCursor();
        QTextCursor plain = selection;
        plain.clearSelection();
        memo->setTextCursor(plain);
        const QImage nothingSelected = memo->grab().toImage();
        memo->setTextCursor(selection);
        QVERIFY2(unfocused == nothingSelected, "the selection shows without the focus");

        // Back with the focus, the selection shows again.
        QTest::keyClick(ui.Memo2, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(memo->hasFocus());
        QVERIFY(pixelsOf(memo->grab().toImage(), highlight) > 0);
    }

    void textStartsAtTheEdges_data()
    {
        // Memos whose first line starts with a letter, not a space.
        QTest::addColumn<QString>("memo");
        QTest::newRow("Memo2") << QStringLiteral("Memo2");
        QTest::newRow("Memo4") << QStringLiteral("Memo4");
        QTest::newRow("Memo5") << QStringLiteral("Memo5");
    }

    void textStartsAtTheEdges()
    {
        QFETCH(QString, memo);
        ShownForm f;
        auto* text = f.form.findChild<QPlainTextEdit*>(memo);
        QVERIFY(text != nullptr);
        f.form.ui().PageControl1->setCurrentWidget(text->parentWidget());
        QVERIFY(QTest::qWaitForWindowExposed(text));

        const QImage image = text->grab().toImage();
        const QPoint ink = firstInk(image, text->palette().color(QPalette::Base));
        // A capital's top lies (ascent - cap height) below the line's top;
        // an inset of Qt's default 4 pixels would put both further in.
        const QFontMetrics metrics(text->font());
        const int capTop = metrics.ascent() - metrics.capHeight();
        QVERIFY2(ink.x() <= 2 && ink.y() <= capTop + 1,
                 qPrintable(QStringLiteral("first ink at (%1, %2); a capital starts %3 down")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(capTop)));
    }
};

QTEST_MAIN(MemoLookTest)
#include "memo_look_test.moc"
