// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"
#include "window/label_pixmaps.h"
#include "window/ui/fonts.h"
#include "window/ui/picture_box.h"
#include "window/ui/style.h"
#include "window/x_images.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace std::string_view_literals;
using somnolux::testing::PaintCounter;
using somnolux::testing::screenNow;
using somnolux::testing::ShownForm;
using somnolux::testing::shownImage;
using somnolux::window::LabelPixmaps;

namespace {

bool onX()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

struct Look {
    std::string_view caption;
    bool red = false; // else the colours the form starts with
    int picture = 0;  // 1, 2, or none
};

void show(ShownForm& f, const Look& look)
{
    f.controls.Label1.Caption = look.caption;
    f.controls.Label2.Caption = look.caption;
    f.controls.Label1.Font.Color = look.red ? somnolux::clRed : somnolux::clBlack;
    f.controls.Image1.Visible = look.picture == 1;
    f.controls.Image2.Visible = look.picture == 2;
}

} // namespace
Q_DECLARE_METATYPE(Look)

// Once the panel over them has gone, the phrases and the pictures are shown
// by the X server from pixmaps kept there; what the user sees stays what Qt
// paints for the same state.
class ServerSurfacesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new somnolux::window::WindowStyle);
        somnolux::window::installFontStandIns();
    }

    void theServerShowsWhatQtPaints_data()
    {
        QTest::addColumn<Look>("look");
        QTest::newRow("a phrase, no picture") << Look{"Думай"sv, false, 0};
        QTest::newRow("a phrase in red under Image1") << Look{"Бытие без света"sv, true, 1};
        QTest::newRow("Image2 over a long phrase")
            << Look{"А где же мне теперь спать ?"sv, false, 2};
        QTest::newRow("no phrase under Image1") << Look{""sv, false, 1};
        QTest::newRow("nothing at all") << Look{""sv, true, 0};
    }

    void theServerShowsWhatQtPaints()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        QFETCH(Look, look);
        ShownForm f;
        auto& page = *f.form.ui().TabSheet1;
        // Qt paints the look with the panel out of the way ...
        f.form.ui().Panel1->hide();
        show(f, look);
        QVERIFY(!f.form.showsOnServer());
        const QImage painted = shownImage(page);

        // ... and the server shows it, reached from another look.
        show(f, {"Спи"sv, !look.red, look.picture == 1 ? 2 : 1});
        f.controls.Panel1.Visible = false;
        QVERIFY(f.form.showsOnServer());
        show(f, look);
        QCOMPARE(shownImage(page), painted);
    }

    // Qt shows and hides the surfaces with their page; a picture not shown
    // stays so when its page comes back.
    void theLookHoldsAcrossPages()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        ShownForm f;
        auto& ui = f.form.ui();
        f.controls.Panel1.Visible = false;
        for (const Look& look : {Look{"Думай"sv, false, 1}, Look{"Спи"sv, true, 0}}) {
            show(f, look);
            const QImage before = shownImage(*ui.TabSheet1);
            ui.PageControl1->setCurrentIndex(1);
            QTRY_VERIFY(!ui.TabSheet1->isVisible());
            ui.PageControl1->setCurrentIndex(0);
            QTRY_COMPARE(shownImage(*ui.TabSheet1), before);
        }
    }

    // When its page comes back, a picture not shown must not show, not even
    // for a moment: the screen is read at once, with no event handled.
    void aHiddenPictureNeverFlashesUp()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        ShownForm f;
        auto& ui = f.form.ui();
        f.controls.Panel1.Visible = false;
        show(f, {"Спи"sv, false, 0});
        ui.PageControl1->setCurrentIndex(1);
        QTRY_VERIFY(!ui.TabSheet1->isVisible());
        QTest::qWait(50);

        ui.PageControl1->setCurrentIndex(0);
        for (const somnolux::window::PictureBox* picture : {ui.Image1, ui.Image2}) {
            const QRect onPage = picture->geometry() & ui.TabSheet1->rect();
            const QImage screen = screenNow(*ui.TabSheet1, onPage);
            const QImage image = picture->picture()
                                     .toImage()
                                     .copy(onPage.translated(-picture->geometry().topLeft()))
                                     .convertToFormat(QImage::Format_RGB32);
            QVERIFY2(screen != image, qPrintable(picture->objectName()));
        }
    }

    // A tick's changes go to the server alone: no widget paints (a label
    // paints each look once, into an image, the first time it is shown), and
    // the changed controls are reported once the changes are sent.
    void aTickRepaintsNothingThroughQt()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        ShownForm f;
        auto& ui = f.form.ui();
        f.controls.Panel1.Visible = false;
        show(f, {"Спи"sv, true, 2});
        QTest::qWait(50);
        show(f, {"Думай"sv, false, 1});
        QTest::qWait(100);
        std::vector<const QWidget*> sent;
        f.form.setServerRepaintObserver([&](const std::vector<const QWidget*>& changed) {
            sent.insert(sent.end(), changed.begin(), changed.end());
        });
        PaintCounter paints;
        for (QWidget* widget : std::initializer_list<QWidget*>{ui.TabSheet1, ui.Label1, ui.Label2,
                                                               ui.Image1, ui.Image2})
            paints.watch(widget);

        show(f, {"Спи"sv, true, 2});
        QVERIFY(paints.waitUntilQuiet());
        for (QWidget* widget : std::initializer_list<QWidget*>{ui.TabSheet1, ui.Label1, ui.Label2,
                                                               ui.Image1, ui.Image2})
            QCOMPARE(paints.count(widget), 0);
        for (const QWidget* widget :
             std::initializer_list<const QWidget*>{ui.Label1, ui.Label2, ui.Image1, ui.Image2})
            QVERIFY2(std::count(sent.begin(), sent.end(), widget) == 1,
                     qPrintable(widget->objectName()));
    }

    // Off X, Qt goes on painting them as before.
    void offXQtPaintsThem()
    {
        if (onX())
            QSKIP("on X the server shows them");
        ShownForm f;
        PaintCounter paints;
        paints.watch(f.form.ui().Image1);
        f.controls.Panel1.Visible = false;
        QVERIFY(!f.form.showsOnServer());
        f.controls.Image1.Visible = true;
        QTRY_VERIFY(paints.count(f.form.ui().Image1) > 0);
    }

    // Each look is painted and sent once; beyond the bound, the least
    // recently shown goes first and is sent again when next shown.
    void labelLooksAreKeptUpToABound()
    {
        if (!onX())
            QSKIP("the pixmaps are kept on an X server");
        ShownForm f;
        QLabel& label = *f.form.ui().Label1;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        auto images = somnolux::window::XImages::forWindow(
            x11->connection(), static_cast<xcb_window_t>(f.form.winId()));
        QVERIFY(images);
        auto bytesOf = [&](const char* caption) {
            label.setText(QString::fromUtf8(caption));
            const QRect ink = LabelPixmaps::inkOf(LabelPixmaps::paint(label));
            return static_cast<std::size_t>(ink.width()) * ink.height() * 4u;
        };
        const std::size_t a = bytesOf("Думай"), b = bytesOf("Спи"), c = bytesOf("Бытие без света");
        LabelPixmaps looks(*images, a + std::max(b, c));
        // A look is sent only once the server has read what came before.
        auto pixmapOf = [&](const char* caption) {
            label.setText(QString::fromUtf8(caption));
            const LabelPixmaps::Look* look = nullptr;
            QElapsedTimer patience;
            patience.start();
            while ((look = looks.lookFor(label)) == nullptr && !patience.hasExpired(5000))
                QTest::qWait(5);
            return look != nullptr ? look->pixmap : xcb_pixmap_t{0};
        };

        const xcb_pixmap_t first = pixmapOf("Думай");
        QVERIFY(first != 0);
        QCOMPARE(pixmapOf("Думай"), first);
        QCOMPARE(looks.uploads(), 1u);
        QVERIFY(pixmapOf("Спи") != first);
        QCOMPARE(pixmapOf("Думай"), first);
        QCOMPARE(looks.uploads(), 2u);
        // A third does not fit beside both: the least recent ("Спи") goes.
        pixmapOf("Бытие без света");
        QCOMPARE(looks.uploads(), 3u);
        QVERIFY(looks.keptBytes() <= a + std::max(b, c));
        QCOMPARE(pixmapOf("Думай"), first);
        QCOMPARE(looks.uploads(), 3u);
        pixmapOf("Спи");
        QCOMPARE(looks.uploads(), 4u);
        // Another colour is another look.
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, Qt::darkGreen);
        label.setPalette(palette);
        pixmapOf("Спи");
        QCOMPARE(looks.uploads(), 5u);
    }

    void inkIsWhatDiffersFromTheBackground_data()
    {
        QTest::addColumn<QList<QPoint>>("inked");
        QTest::addColumn<QRect>("ink");
        QTest::newRow("none") << QList<QPoint>{} << QRect();
        QTest::newRow("one pixel") << QList<QPoint>{{3, 2}} << QRect(3, 2, 1, 1);
        QTest::newRow("far corners") << QList<QPoint>{{9, 6}, {1, 0}} << QRect(1, 0, 9, 7);
        QTest::newRow("last column and row") << QList<QPoint>{{9, 7}} << QRect(9, 7, 1, 1);
        QTest::newRow("a narrower row below a wider one")
            << QList<QPoint>{{2, 1}, {8, 1}, {5, 4}} << QRect(2, 1, 7, 4);
        QTest::newRow("a wider row below a narrower one")
            << QList<QPoint>{{5, 1}, {1, 3}, {9, 5}} << QRect(1, 1, 9, 5);
    }

    void inkIsWhatDiffersFromTheBackground()
    {
        QFETCH(QList<QPoint>, inked);
        QFETCH(QRect, ink);
        QImage image(10, 8, QImage::Format_RGB32);
        image.fill(QColor(255, 251, 240));
        for (const QPoint& p : inked)
            image.setPixel(p, qRgb(255, 251, 241)); // one step off is ink too
        QCOMPARE(LabelPixmaps::inkOf(image), ink);
    }
};

QTEST_MAIN(ServerSurfacesTest)
#include "server_surfaces_test.moc"
