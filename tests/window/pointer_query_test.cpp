// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"
#include "window/ui/picture_box.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <cstdint>
#include <dlfcn.h>
#include <xcb/xproto.h>

using somnolux::testing::ShownForm;

namespace {

int pointerQueries = 0;
int repliesAwaited = 0; // every wait of the X connection for an answer

template <typename Function> Function libxcb(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The X platform plugin talks to the X server through libxcb. The test
// exports its own definitions of these functions, which the plugin binds to
// when it is loaded; they count each call and pass it on to libxcb.
extern "C" xcb_query_pointer_cookie_t xcb_query_pointer(xcb_connection_t* connection,
                                                        xcb_window_t window)
{
    using Request = xcb_query_pointer_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const auto send = libxcb<Request>("xcb_query_pointer");
    ++pointerQueries;
    return send(connection, window);
}

extern "C" void* xcb_wait_for_reply(xcb_connection_t* connection, unsigned int request,
                                    xcb_generic_error_t** error)
{
    using Wait = void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**);
    static const auto wait = libxcb<Wait>("xcb_wait_for_reply");
    ++repliesAwaited;
    return wait(connection, request, error);
}

extern "C" void* xcb_wait_for_reply64(xcb_connection_t* connection, std::uint64_t request,
                                      xcb_generic_error_t** error)
{
    using Wait = void* (*)(xcb_connection_t*, std::uint64_t, xcb_generic_error_t**);
    static const auto wait = libxcb<Wait>("xcb_wait_for_reply64");
    ++repliesAwaited;
    return wait(connection, request, error);
}

// A tick shows and hides the pictures through the control model. Any wait
// for an answer from the X server inside that write holds the tick for as
// long as the server takes to answer, which under load is milliseconds.
class PointerQueryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("the pointer is asked for only on an X server");
        // Without this the counts below would prove nothing: asking where
        // the pointer is is one request and one wait for its answer.
        const int queriesBefore = pointerQueries;
        const int repliesBefore = repliesAwaited;
        (void)QCursor::pos();
        QCOMPARE(pointerQueries - queriesBefore, 1);
        QCOMPARE(repliesAwaited - repliesBefore, 1);
    }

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

        if (pointerOver) {
            QCursor::setPos(ui.TabSheet1->mapToGlobal(picture->geometry().center()));
            QTRY_VERIFY(ui.TabSheet1->underMouse());
        } else {
            QCursor::setPos(f.form.frameGeometry().bottomRight() + QPoint(20, 20));
            QTRY_VERIFY(!f.form.underMouse());
        }

        const int queriesBefore = pointerQueries;
        const int repliesBefore = repliesAwaited;
        modelVisible = visible;
        QCOMPARE(picture->isVisible(), visible);
        // Qt asks on every show of a child widget while the pointer was last
        // seen in the same window, to send enter and leave events; a picture
        // never takes the mouse, so the answer is thrown away.
        if (visible && pointerOver)
            QEXPECT_FAIL("", "Qt 6.4 asks where the pointer is when a widget is shown under it",
                         Continue);
        QCOMPARE(pointerQueries - queriesBefore, 0);
        if (visible && pointerOver)
            QEXPECT_FAIL("", "the answer to that query is waited for", Continue);
        QCOMPARE(repliesAwaited - repliesBefore, 0);
    }
};

QTEST_MAIN(PointerQueryTest)
#include "pointer_query_test.moc"
