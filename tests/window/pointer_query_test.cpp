// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dispatcher.h"
#include "app/tick_source.h"
#include "tests/window/window_fixture.h"
#include "tests/window/x_wait_shim.h"
#include "window/qt/ui/picture_box.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <chrono>

using somnolux::testing::ShownForm;
using somnolux::testing::xWaitsSoFar;

namespace {

// Counts the form's Timer1 ticks.
class TickCounter final : public somnolux::app::HandlerObserver {
public:
    explicit TickCounter(const somnolux::app::TickSource& timer1) : timer1_(timer1) {}
    void handlerStarted(somnolux::TForm1::Sender sender) override
    {
        if (sender == &timer1_)
            ++ticks;
    }
    void handlerFinished(somnolux::TForm1::Sender) override {}
    int ticks = 0;

private:
    const somnolux::app::TickSource& timer1_;
};

QString sourcesText()
{
    QString text;
    for (const std::string& source : somnolux::testing::takeWaitSources())
        text += QString::fromStdString(source) + QLatin1Char('\n');
    return text;
}

void movePointer(ShownForm& f, bool overPictures)
{
    auto& ui = f.form.ui();
    if (overPictures) {
        // Where the user left it after clicking the start: over the window,
        // here over the pictures.
        QCursor::setPos(ui.TabSheet1->mapToGlobal(ui.Image1->geometry().center()));
        QTRY_VERIFY(ui.TabSheet1->underMouse());
    } else {
        QCursor::setPos(f.form.frameGeometry().bottomRight() + QPoint(20, 20));
        QTRY_VERIFY(!f.form.underMouse());
    }
}

} // namespace

// A tick runs on the GUI thread, and so does the repaint after it. Any wait
// for an answer from the X server there holds the next tick for as long as
// the server takes to answer, which on a busy desktop is milliseconds: the
// server does not run at the ticks' priority.
class XWaitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("the waits are those of an X connection");
        // Without this the counts below would prove nothing: asking where
        // the pointer is is one request and one wait for its answer.
        const auto before = xWaitsSoFar();
        (void)QCursor::pos();
        QCOMPARE(xWaitsSoFar().pointerQueries - before.pointerQueries, 1);
        QCOMPARE(xWaitsSoFar().guiThreadWaits - before.guiThreadWaits, 1);
    }

    // Each write of a picture's visibility, as a tick makes it, including
    // the repaint it causes.
    void pictureChangesDoNotWaitOnTheXServer_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("pointerOver"); // over the picture, else off the window
        QTest::addColumn<bool>("visible");     // what the tick writes
        QTest::newRow("Image1 hidden under the pointer") << 1 << true << false;
        QTest::newRow("Image2 hidden under the pointer") << 2 << true << false;
        QTest::newRow("Image1 shown, pointer away") << 1 << false << true;
        QTest::newRow("Image2 shown, pointer away") << 2 << false << true;
        QTest::newRow("Image1 shown under the pointer") << 1 << true << true;
        QTest::newRow("Image2 shown under the pointer") << 2 << true << true;
    }

    void pictureChangesDoNotWaitOnTheXServer()
    {
        QFETCH(int, image);
        QFETCH(bool, pointerOver);
        QFETCH(bool, visible);
        ShownForm f;
        auto& ui = f.form.ui();
        auto* picture = image == 1 ? ui.Image1 : ui.Image2;
        auto& modelVisible = image == 1 ? f.controls.Image1.Visible : f.controls.Image2.Visible;
        f.controls.Panel1.Visible = false; // as after the start
        modelVisible = !visible;
        movePointer(f, pointerOver);
        // Let the first showing and the change above finish painting.
        QTest::qWait(200);

        somnolux::testing::recordWaitSources(4);
        const auto before = xWaitsSoFar();
        modelVisible = visible;
        QCOMPARE(picture->isShown(), visible);
        QTest::qWait(100); // the repaint
        const auto after = xWaitsSoFar();
        const QString sources = sourcesText();
        QVERIFY2(after.pointerQueries == before.pointerQueries, qPrintable(sources));
        // The server shows the picture by itself: nothing is painted through
        // the backing store, which would sync with the server first.
        QVERIFY2(after.guiThreadWaits == before.guiThreadWaits, qPrintable(sources));
    }

    // The start of an exercise hands the phrases and pictures over to the
    // server. Whatever that needs to learn from the server, or to send it in
    // bulk, is done once the window is up, not in the start's handler: the
    // first tick is due one interval after it. (With the pointer over the
    // panel, hiding it makes Qt ask once where the pointer is; it is kept
    // away here to see the rest.)
    void theStartDoesNotWaitOnTheXServer()
    {
        ShownForm f;
        movePointer(f, false);
        QTest::qWait(200); // the window is up and idle, as when a user clicks

        somnolux::testing::recordWaitSources(4);
        const auto before = xWaitsSoFar();
        f.form.invoke("Button3Click");
        QVERIFY(somnolux::testing::showsOnServer(f.form));
        QTest::qWait(100); // the first repaints
        const auto after = xWaitsSoFar();
        const QString sources = sourcesText();
        QVERIFY2(after.guiThreadWaits == before.guiThreadWaits,
                 qPrintable(QStringLiteral("waits on the GUI thread; the first:\n") + sources));
    }

    // A whole exercise in steady state (after its first second), at both
    // speeds, with the pointer over the window and away from it.
    void ticksDoNotWaitOnTheXServer_data()
    {
        QTest::addColumn<bool>("extra"); // 20 ms ticks, else 50 ms
        QTest::addColumn<bool>("pointerOver");
        QTest::newRow("20 ms, pointer over the pictures") << true << true;
        QTest::newRow("20 ms, pointer away") << true << false;
        QTest::newRow("50 ms, pointer over the pictures") << false << true;
        QTest::newRow("50 ms, pointer away") << false << false;
    }

    void ticksDoNotWaitOnTheXServer()
    {
        QFETCH(bool, extra);
        QFETCH(bool, pointerOver);
        ShownForm f;
        TickCounter counter(f.form.timers().timer(1));
        f.form.dispatcher().addHandlerObserver(counter);
        movePointer(f, pointerOver);
        if (extra)
            f.form.invoke("Button5Click");
        f.form.invoke("Button3Click");
        QCOMPARE(f.controls.Timer1.Interval.value(), std::chrono::milliseconds(extra ? 20 : 50));
        QTest::qWait(1000);

        somnolux::testing::recordWaitSources(4);
        const auto before = xWaitsSoFar();
        const int ticksBefore = counter.ticks;
        QTest::qWait(2000);
        const auto after = xWaitsSoFar();
        const int ticks = counter.ticks - ticksBefore;
        f.form.dispatcher().removeHandlerObserver(counter);
        const QString sources = sourcesText();

        QVERIFY2(ticks >= 10, "the exercise ticked"); // not a timing check: it ran at all
        const int waits = after.guiThreadWaits - before.guiThreadWaits;
        qInfo("%d ticks; %d waits for the X server (%.2f per tick), %d pointer queries", ticks,
              waits, static_cast<double>(waits) / ticks,
              after.pointerQueries - before.pointerQueries);
        QCOMPARE(after.pointerQueries - before.pointerQueries, 0);
        QVERIFY2(waits == 0,
                 qPrintable(QStringLiteral("waits on the GUI thread; the first:\n") + sources));
    }
};

QTEST_MAIN(XWaitTest)
#include "pointer_query_test.moc"
