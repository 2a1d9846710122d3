// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A phrase label, which keeps its look, paints, pixel for pixel, what the label itself
// paints, and follows every change of caption, colour, font and size.
#include "window/ui/phrase_label.h"
#include "window/ui/style.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <functional>

// Registers the std::function type, so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::function<void(QLabel&)>)

namespace {

using Change = std::function<void(QLabel&)>;

// A phrase label as the form has it: large italic text, centred, on an
// opaque background.
void makePhrase(QLabel& label, Qt::Alignment alignment, bool wordWrap)
{
    // Both labels get this same setup, so any pixel difference between them comes from how they
    // paint.
    label.resize(690, 73);
    QFont font(QStringLiteral("Verdana"));
    font.setItalic(true);
    font.setPixelSize(37);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(255, 251, 240));
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label.setPalette(palette);
    // With the background filled, the label is opaque; the see-through row turns this off.
    label.setAutoFillBackground(true);
    // Plain text format keeps a caption from being taken as rich text by auto-detection.
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(alignment);
    label.setWordWrap(wordWrap);
}

QImage lookOf(QLabel& label)
{
    // Grabbing renders the label through its paint event. Converting to RGB32 gives both images
    // one format, so that QCOMPARE compares pixels only.
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class PhraseLabelTest : public QObject {
    Q_OBJECT

private slots:
    // Installs the program's style before any widget is built, so both labels paint in it.
    void initTestCase() { QApplication::setStyle(new somnolux::window::WindowStyle); }

    void sameLookAsTheLabel_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Change>("change");

        // Centred horizontally and held to the top, as the phrase row uses.
        const int centred = Qt::AlignHCenter | Qt::AlignTop;
        const QString phrase = QStringLiteral("Ваши веки тяжелеют");
        const QString longPhrase = QStringLiteral(
            "Вы чувствуете приятное тепло, оно разливается по всему телу, от головы до ног");
        // Makes a Change that captures the text by value and sets it as the caption.
        const auto setText = [](QString text) { return [text](QLabel& l) { l.setText(text); }; };
        QTest::newRow("phrase, then another")
            << centred << false << phrase << Change(setText(QStringLiteral("Спать")));
        QTest::newRow("wrapped, then empty")
            << centred << true << longPhrase << Change(setText(QString()));
        QTest::newRow("empty, then a phrase")
            << centred << true << QString() << Change(setText(phrase));
        QTest::newRow("colour") << centred << false << phrase << Change([](QLabel& l) {
            QPalette palette = l.palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
            l.setPalette(palette);
        });
        QTest::newRow("background") << centred << true << longPhrase << Change([](QLabel& l) {
            QPalette palette = l.palette();
            palette.setColor(QPalette::Window, QColor(10, 20, 30));
            l.setPalette(palette);
        });
        QTest::newRow("font") << centred << false << phrase << Change([](QLabel& l) {
            QFont font = l.font();
            font.setPixelSize(20);
            l.setFont(font);
        });
        QTest::newRow("size") << centred << true << longPhrase
                              << Change([](QLabel& l) { l.resize(300, 120); });
        QTest::newRow("alignment") << int(Qt::AlignLeft | Qt::AlignVCenter) << true << longPhrase
                                   << Change([](QLabel& l) { l.setAlignment(Qt::AlignRight); });
        // A plain caption runs in its own text's direction.
        QTest::newRow("right to left")
            << int(Qt::AlignLeft) << false << QStringLiteral("שלום עולם")
            << Change([](QLabel& l) { l.setLayoutDirection(Qt::RightToLeft); });
        // Gives the Disabled group its own text colour, so that disabling the label changes its
        // pixels.
        QTest::newRow("disabled") << centred << false << phrase << Change([](QLabel& l) {
            QPalette palette = l.palette();
            palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
            l.setPalette(palette);
            l.setEnabled(false);
        });
        // A see-through label cannot be kept as a copy: it paints itself.
        QTest::newRow("see-through") << centred << false << phrase
                                     << Change([](QLabel& l) { l.setAutoFillBackground(false); });
    }

    // Builds a plain QLabel and a PhraseLabel the same way and compares their grabs. This is done
    // before the row's change and again after the same change is applied to both.
    void sameLookAsTheLabel()
    {
        QFETCH(int, alignment);
        QFETCH(bool, wordWrap);
        QFETCH(QString, caption);
        QFETCH(Change, change);

        QLabel plain;
        somnolux::window::PhraseLabel kept;
        for (QLabel* label : {&plain, static_cast<QLabel*>(&kept)}) {
            makePhrase(*label, Qt::Alignment(alignment), wordWrap);
            label->setText(caption);
        }

        const QImage before = lookOf(plain);
        QCOMPARE(lookOf(kept), before);
        // A second grab with nothing changed must still match: the kept label repaints correctly
        // from its stored state.
        QCOMPARE(lookOf(kept), before); // drawn again from what was kept

        change(plain);
        change(kept);
        const QImage after = lookOf(plain);
        QCOMPARE(lookOf(kept), after);
        // These two rows only require the kept label to match the plain one. Every other row must
        // also change the plain label's pixels, which shows that its change is actually tested.
        if (QTest::currentDataTag() != QByteArrayLiteral("see-through") &&
            QTest::currentDataTag() != QByteArrayLiteral("right to left"))
            QVERIFY2(after != before, "the change shows on the label");
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test.
QTEST_MAIN(PhraseLabelTest)
#include "phrase_label_test.moc"
