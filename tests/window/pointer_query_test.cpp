// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"
#include "window/ui/picture_box.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <dlfcn.h>
#include <xcb/xproto.h>

using somnolux::testing::ShownForm;

namespace {

int pointerQueries = 0;

} // namespace

// The X platform plugin asks the X server where the pointer is with this
// request and then waits for the answer. The test exports its own
// definition, which the plugin binds to when it is loaded; it counts the
// request and passes it on to libxcb.
extern "C" xcb_query_pointer_cookie_t xcb_query_pointer(xcb_connection_t* connection,
                                                        xcb_window_t window)
{
    using Request = xcb_query_pointer_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const auto send = reinterpret_cast<Request>(dlsym(RTLD_NEXT, "xcb_query_pointer"));
    ++pointerQueries;
    return send(connection, window);
}

// A tick shows and hides the pictures through the control model. A query of
// the pointer inside that write is a wait on the X server in the middle of
// a tick, however long the server takes to answer.
class PointerQueryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("the pointer is asked for only on an X server");
        // Without this the counts below would prove nothing.
        const int before = pointerQueries;
        (void)QCursor::pos();
        QCOMPARE(pointerQueries, before + 1);
    }

    void pictureChangesDoNotAskWhereThePointerIs_data()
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

    void pictureChangesDoNotAskWhereThePointerIs()
    {
        QFETCH(int, image);
        QFETCH(bool, pointerOver);
        QFETCH(bool, visible);
        ShownForm f;
        auto& ui = f.form.ui();
        PictureBox* picture = image == 1 ? ui.Image1 : ui.Image2;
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

        const int before = pointerQueries;
        modelVisible = visible;
        QCOMPARE(picture->isVisible(), visible);
        // Qt asks on every show of a child widget while the pointer was last
        // seen in the same window, to send enter and leave events; a picture
        // never takes the mouse, so the answer is thrown away.
        if (visible && pointerOver)
            QEXPECT_FAIL("", "Qt 6.4 asks where the pointer is when a widget is shown under it",
                         Continue);
        QCOMPARE(pointerQueries - before, 0);
    }
};

QTEST_MAIN(PointerQueryTest)
#include "pointer_query_test.moc"
