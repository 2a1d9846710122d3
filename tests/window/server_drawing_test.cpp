// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/phrases.h"
#include "tests/window/window_fixture.h"
#include "tests/window/x_socket_fake.h"
#include "window/qt/server_drawing_binding.h"
#include "window/qt/ui/fonts.h"
#include "window/qt/ui/picture_box.h"
#include "window/qt/ui/style.h"
#include "window/x11/drawing/label_look_cache.h"
#include "window/x11/drawing/server_drawing.h"
#include "window/x11/drawing/server_pixmaps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <sys/socket.h>

using namespace std::string_view_literals;
using somnolux::testing::PaintCounter;
using somnolux::testing::screenNow;
using somnolux::testing::ShownForm;
using somnolux::testing::shownImage;
using somnolux::testing::showsOnServer;
using somnolux::window::LabelLookCache;
using somnolux::window::PictureBox;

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

xcb_connection_t* xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Pixmaps on the X server for the window of `form`.
std::unique_ptr<somnolux::window::ServerPixmaps> serverPixmapsFor(QWidget& form)
{
    return somnolux::window::ServerPixmaps::forWindow(xConnection(),
                                                      static_cast<xcb_window_t>(form.winId()));
}

// The look of `caption` in `ink` once all of it is on the server (a strip at
// a time, as the server reads), or none after five seconds.
const LabelLookCache::Look* preparedLook(LabelLookCache& looks, const QString& caption, QRgb ink)
{
    QElapsedTimer patience;
    patience.start();
    while (looks.prepare(caption, ink, 0) != LabelLookCache::Step::Ready &&
           !patience.hasExpired(5000))
        QTest::qWait(2);
    return looks.ready(caption, ink);
}

// What the program may have queued on its X connection at most: as much as
// a socket to a stopped server takes without blocking a writer, and less.
std::size_t socketBudget()
{
    int size = 0;
    socklen_t length = sizeof size;
    getsockopt(xcb_get_file_descriptor(xConnection()), SOL_SOCKET, SO_SNDBUF, &size, &length);
    return std::min<std::size_t>(32u * 1024u, static_cast<std::size_t>(size) / 4u);
}

// A server that reads what was written every `period`, while it lives.
class SlowServer {
public:
    explicit SlowServer(std::chrono::milliseconds period)
    {
        somnolux::testing::fakeSlowServer(xcb_get_file_descriptor(xConnection()));
        reads_.callOnTimeout([] { somnolux::testing::serverReads(); });
        reads_.start(period);
    }
    ~SlowServer() { somnolux::testing::realServer(); }
    void stop() { reads_.stop(); }
    void resume() { reads_.start(); }

private:
    QTimer reads_;
};

QString phrase(int position)
{
    const std::string_view text = somnolux::lucidPhrase(position);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
class ServerDrawingTest : public QObject {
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
        somnolux::testing::waitUntilPreparedOnServer(f.form);
        auto& page = *f.form.ui().TabSheet1;
        // Qt paints the look with the panel out of the way ...
        f.form.ui().Panel1->hide();
        show(f, look);
        QVERIFY(!showsOnServer(f.form));
        const QImage painted = shownImage(page);

        // ... and the server shows it, reached from another look.
        show(f, {"Спи"sv, !look.red, look.picture == 1 ? 2 : 1});
        f.controls.Panel1.Visible = false;
        QVERIFY(showsOnServer(f.form));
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
        somnolux::testing::waitUntilPreparedOnServer(f.form);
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
        somnolux::testing::waitUntilPreparedOnServer(f.form);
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
        somnolux::testing::waitUntilPreparedOnServer(f.form);
        auto& ui = f.form.ui();
        f.controls.Panel1.Visible = false;
        show(f, {"Спи"sv, true, 2});
        QTest::qWait(50);
        show(f, {"Думай"sv, false, 1});
        QTest::qWait(100);
        std::vector<std::string_view> sent;
        f.form.serverDrawing()->setRepaintSentObserver(
            [&](const std::vector<std::string_view>& changed) {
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
        for (const std::string_view name : {"Label1"sv, "Label2"sv, "Image1"sv, "Image2"sv})
            QVERIFY2(std::count(sent.begin(), sent.end(), name) == 1, name.data());
    }

    // A tick that hides the picture and shows it again, as the first tick of
    // an exercise does, changes nothing on screen: nothing is redrawn, and
    // the tick is reported as sent, its state being on screen already.
    void aTickThatChangesNothingIsReportedShown()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        ShownForm f;
        somnolux::testing::waitUntilPreparedOnServer(f.form);
        auto& ui = f.form.ui();
        std::vector<std::vector<std::string_view>> sent;
        f.form.serverDrawing()->setRepaintSentObserver(
            [&](const std::vector<std::string_view>& changed) { sent.push_back(changed); });
        f.controls.Panel1.Visible = false;
        show(f, {""sv, false, 1});
        QTRY_VERIFY(!sent.empty());
        QTest::qWait(100);
        sent.clear();
        const QImage before = shownImage(*ui.TabSheet1);

        f.controls.Image1.Visible = false;
        f.controls.Image1.Visible = true;
        QTRY_COMPARE(sent.size(), 1u);
        QVERIFY(sent.front().empty());
        QTest::qWait(100);
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(shownImage(*ui.TabSheet1), before);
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
        QVERIFY(!showsOnServer(f.form));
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
        auto images = serverPixmapsFor(f.form);
        QVERIFY(images);
        const QRgb red = qRgb(255, 0, 0);
        auto bytesOf = [&](const char* caption) {
            const QRect ink = LabelLookCache::inkOf(
                somnolux::window::paintLabelLook(label, QString::fromUtf8(caption), red));
            return static_cast<std::size_t>(ink.width()) * ink.height() * 4u;
        };
        const std::size_t a = bytesOf("Думай"), b = bytesOf("Спи"), c = bytesOf("Бытие без света");
        LabelLookCache looks(*images, a + std::max(b, c), [&](const QString& caption, QRgb ink) {
            return somnolux::window::paintLabelLook(label, caption, ink);
        });
        // A look is sent a strip at a time as the server reads.
        auto pixmapOf = [&](const char* caption, QRgb ink) {
            const LabelLookCache::Look* look = preparedLook(looks, QString::fromUtf8(caption), ink);
            return look != nullptr ? look->pixmap : xcb_pixmap_t{0};
        };

        const xcb_pixmap_t first = pixmapOf("Думай", red);
        QVERIFY(first != 0);
        QCOMPARE(pixmapOf("Думай", red), first);
        QCOMPARE(looks.uploads(), 1u);
        QVERIFY(pixmapOf("Спи", red) != first);
        QCOMPARE(pixmapOf("Думай", red), first);
        QCOMPARE(looks.uploads(), 2u);
        // A third does not fit beside both: the least recent ("Спи") goes.
        pixmapOf("Бытие без света", red);
        QCOMPARE(looks.uploads(), 3u);
        QVERIFY(looks.keptBytes() <= a + std::max(b, c));
        QVERIFY(!looks.isReady(QStringLiteral("Спи"), red));
        QCOMPARE(pixmapOf("Думай", red), first);
        QCOMPARE(looks.uploads(), 3u);
        pixmapOf("Спи", red);
        QCOMPARE(looks.uploads(), 4u);
        // Another ink is another look.
        pixmapOf("Спи", qRgb(0, 0, 255));
        QCOMPARE(looks.uploads(), 5u);
    }

    // A look whose image could not be had (a failed allocation) is never
    // kept: it is made again when next wanted, and then right.
    void aLookThatCouldNotBeMadeIsNeverKept()
    {
        if (!onX())
            QSKIP("the pixmaps are kept on an X server");
        ShownForm f;
        QLabel& label = *f.form.ui().Label1;
        auto images = serverPixmapsFor(f.form);
        QVERIFY(images);
        int failures = 2;
        LabelLookCache looks(*images, 1u << 20, [&](const QString& caption, QRgb ink) {
            if (failures > 0) {
                --failures;
                return QImage();
            }
            return somnolux::window::paintLabelLook(label, caption, ink);
        });
        const QString caption = QStringLiteral("Думай");
        const QRgb red = qRgb(255, 0, 0);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(looks.prepare(caption, red, 0), LabelLookCache::Step::Failed);
            QVERIFY(!looks.isReady(caption, red));
            QVERIFY(looks.ready(caption, red) == nullptr);
        }
        QCOMPARE(looks.uploads(), 0u);
        QCOMPARE(looks.keptBytes(), 0u);

        const LabelLookCache::Look* look = preparedLook(looks, caption, red);
        QVERIFY(look != nullptr);
        const QImage painted = somnolux::window::paintLabelLook(label, caption, red);
        QCOMPARE(look->background, painted.pixel(0, 0) & 0xffffffu);
        QCOMPARE(look->ink, LabelLookCache::inkOf(painted));
        QVERIFY(look->pixmap != 0);
    }

    // At the surfaces: a tick whose look could not be made is held back
    // whole, both phrases keep the last look, and the look is tried again.
    void aTickWhoseLookFailsIsHeldBackWhole()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        QWidget page;
        page.resize(400, 200);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, QColor(255, 251, 240));
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        QLabel upper(&page), lower(&page);
        for (QLabel* label : {&upper, &lower}) {
            label->setPalette(palette);
            label->setAlignment(Qt::AlignCenter);
            label->resize(300, 40);
        }
        upper.move(10, 10);
        lower.move(10, 140);
        QImage stripes(60, 60, QImage::Format_RGB32);
        stripes.fill(Qt::red);
        PictureBox first(&page), second(&page);
        first.setPicture(stripes);
        second.setPicture(stripes);
        first.setGeometry(10, 60, 60, 60);
        second.setGeometry(100, 60, 60, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        bool failing = false;
        somnolux::ControlModel model;
        somnolux::window::ServerDrawingPage drawn;
        drawn.page = &page;
        drawn.layout = [&] {
            return somnolux::window::ServerDrawingLayout{{upper.geometry(), lower.geometry()},
                                                         {first.geometry(), second.geometry()}};
        };
        drawn.paintLook = [&](const QString& caption, QRgb ink) {
            return failing ? QImage() : somnolux::window::paintLabelLook(upper, caption, ink);
        };
        for (PictureBox* picture : {&first, &second})
            drawn.pictures[picture == &first ? 0 : 1] = [picture] {
                return picture->picture().toImage();
            };
        auto drawing = somnolux::window::drawOnServer(model, std::move(drawn));
        QVERIFY(drawing);
        std::vector<std::vector<std::string_view>> sent;
        drawing->setRepaintSentObserver(
            [&](const std::vector<std::string_view>& changed) { sent.push_back(changed); });
        // As a tick writes them, one after the other.
        auto tick = [&](std::string_view caption) {
            model.Label1.Caption = caption;
            model.Label2.Caption = caption;
        };
        auto screenOf = [&](QLabel& label) { return screenNow(page, label.geometry()); };

        tick("Икс"sv);
        model.Panel1.Visible = false;
        QTRY_COMPARE(sent.size(), 1u);
        QVERIFY(drawing->tookOver());
        const QImage before = shownImage(page);

        failing = true;
        const std::size_t heldBefore = drawing->ticksHeldBack();
        tick("Игрек"sv);
        QTest::qWait(200);
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(drawing->ticksHeldBack(), heldBefore + 1);
        QCOMPARE(shownImage(page), before);

        failing = false;
        QTRY_COMPARE(sent.size(), 2u);
        QCOMPARE(sent.back(), (std::vector<std::string_view>{"Label1"sv, "Label2"sv}));
        for (auto [label, ink] : {std::pair{&upper, model.Label1.Font.Color.value()},
                                  std::pair{&lower, model.Label2.Font.Color.value()}})
            QTRY_COMPARE(screenOf(*label),
                         somnolux::window::paintLabelLook(*label, QStringLiteral("Игрек"),
                                                          qRgb(ink.red, ink.green, ink.blue)));
    }

    // Every write on the connection fits the room the socket reports, a
    // server that has stopped reading included: the pictures and the
    // phrases' looks go out in strips, only as the server reads.
    void everyWriteFitsTheRoomTheSocketReports()
    {
        if (!onX())
            QSKIP("only an X connection has a socket to fill");
        const std::size_t budget = socketBudget();
        SlowServer server(std::chrono::milliseconds{15});
        server.stop(); // a stopped server at first
        ShownForm f;
        QTest::qWait(1000);
        server.resume();
        f.controls.Panel1.Visible = false;
        for (int position = 1; position <= 6; ++position) {
            f.controls.Label1.Caption = somnolux::lucidPhrase(position);
            f.controls.Label2.Caption = somnolux::lucidPhrase(position);
            f.controls.Image1.Visible = position % 2 == 1;
            f.controls.Image2.Visible = position % 2 == 0;
            QTest::qWait(50);
        }
        QTest::qWait(500);
        const auto writes = somnolux::testing::takeWrites();
        QVERIFY(!writes.empty());
        for (const somnolux::testing::SocketWrite& write : writes)
            QVERIFY2(write.queuedBefore + write.bytes <= budget,
                     qPrintable(QStringLiteral("%1 bytes written behind %2 queued, budget %3")
                                    .arg(write.bytes)
                                    .arg(write.queuedBefore)
                                    .arg(budget)));
    }

    // Both phrases of a tick reach the server in one batch, or neither does;
    // a server that reads slowly holds the tick back whole.
    void aTickGoesOutWholeOrNotAtAll()
    {
        if (!onX())
            QSKIP("the server shows them on X only");
        SlowServer server(std::chrono::milliseconds{15});
        ShownForm f;
        std::vector<std::vector<std::string_view>> sent;
        f.form.serverDrawing()->setRepaintSentObserver(
            [&](const std::vector<std::string_view>& changed) { sent.push_back(changed); });
        f.controls.Panel1.Visible = false;
        // Phrases nothing prepared, and lucid ones in both colours, each
        // shown by both labels at once as a tick does.
        const QStringList captions = {QStringLiteral("Раз"),
                                      phrase(1),
                                      QStringLiteral("Два три"),
                                      phrase(2),
                                      QStringLiteral("Четыре пять шесть"),
                                      phrase(3)};
        for (const QString& caption : captions) {
            const QByteArray utf8 = caption.toUtf8();
            f.controls.Label1.Caption = std::string(utf8.constData(), utf8.size());
            f.controls.Label2.Caption = std::string(utf8.constData(), utf8.size());
            QTest::qWait(40);
        }
        QTest::qWait(1000);
        QVERIFY(!sent.empty());
        for (const auto& batch : sent) {
            const bool upper = std::count(batch.begin(), batch.end(), "Label1"sv) == 1;
            const bool lower = std::count(batch.begin(), batch.end(), "Label2"sv) == 1;
            QVERIFY2(upper == lower,
                     upper ? "the upper phrase went out alone" : "the lower phrase went out alone");
        }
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
        QCOMPARE(LabelLookCache::inkOf(image), ink);
    }
};

QTEST_MAIN(ServerDrawingTest)
#include "server_drawing_test.moc"
