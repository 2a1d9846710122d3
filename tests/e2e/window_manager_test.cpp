// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program under a real window manager (openbox), as on a desktop: the
// window is centred with its frame, on the monitor a new window goes to,
// stays above other windows, can be neither maximised nor resized, and
// closing it through the window manager ends it with exit code 0.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/window_manager.h"

#include <QTest>

using namespace somnolux::e2e;

namespace {

QString describe(const QRect& r)
{
    return QStringLiteral("%1 x %2 at (%3, %4)")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}

QString hex(XDisplay::Window window)
{
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

// Sends a request to the window manager that visibly changes `other`, and
// waits until it has: the manager handles requests in order, so every
// request sent before this one has been dealt with too.
bool waitForManagerToCatchUp(XServer& server, XDisplay& x, XDisplay::Window other, QSize size)
{
    if (!runTool(server, QStringLiteral("wmctrl"),
                 {QStringLiteral("-i"), QStringLiteral("-r"), hex(other), QStringLiteral("-e"),
                  QStringLiteral("0,10,10,%1,%2").arg(size.width()).arg(size.height())}))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWindowTimeoutMs) {
        if (x.geometry(other).size() == size)
            return true;
        QTest::qWait(10);
    }
    return false;
}

bool waitForKeyboard(XDisplay& x, XDisplay::Window window)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWindowTimeoutMs) {
        if (x.inputFocus() == window)
            return true;
        QTest::qWait(10);
    }
    return false;
}

// The start panel on the cream page shows where the window is.
bool waitForPanelInSight(ProgramRun& run)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWindowTimeoutMs && run.isRunning()) {
        const QImage page = run.grabPage();
        if (!page.isNull() &&
            (page.pixel(page.width() - 1, page.height() - 1) | 0xff000000) == kCream &&
            inkPixels(page, kPanel) > 0)
            return true;
        run.isRunning(10);
    }
    return false;
}

class UnderAWindowManager : public QObject {
    Q_OBJECT

private slots:
    void centredWithItsFrame_data();
    void centredWithItsFrame();
    void windowManagerRequests();
};

void UnderAWindowManager::centredWithItsFrame_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<QRect>>("monitors"); // none: the screen is one monitor
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("expectedArea"); // where the frame is centred

    const QList<QRect> none;
    const QList<QRect> sideBySide{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
    QTest::newRow("800 x 600") << QSize(800, 600) << none << QPoint(400, 300)
                               << QRect(0, 0, 800, 600);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << none << QPoint(0, 0)
                                 << QRect(0, 0, 1280, 1024);
    // Not the seam between them: the monitor that holds the pointer.
    QTest::newRow("two monitors, pointer on the right one")
        << QSize(2560, 1024) << sideBySide << QPoint(2000, 500) << sideBySide[1];
    QTest::newRow("two monitors, pointer on the left one")
        << QSize(2560, 1024) << sideBySide << QPoint(100, 500) << sideBySide[0];
    // Narrower than the window: title bar and close button stay on screen.
    QTest::newRow("640 x 480") << QSize(640, 480) << none << QPoint(320, 240)
                               << QRect(0, 0, 640, 480);
}

void UnderAWindowManager::centredWithItsFrame()
{
    QFETCH(QSize, screen);
    QFETCH(QList<QRect>, monitors);
    QFETCH(QPoint, pointer);
    QFETCH(QRect, expectedArea);

    Desktop desktop(screen);
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    XServer& server = desktop.server();
    XDisplay& x = desktop.display();
    // Monitors as RandR 1.5 describes them; the first takes over the
    // server's one output, the others have none.
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors[i];
        QVERIFY(runTool(server, QStringLiteral("xrandr"),
                        {QStringLiteral("--setmonitor"), QStringLiteral("monitor%1").arg(i),
                         QStringLiteral("%1/300x%2/240+%3+%4")
                             .arg(m.width())
                             .arg(m.height())
                             .arg(m.x())
                             .arg(m.y()),
                         i == 0 ? QStringLiteral("screen") : QStringLiteral("none")}));
    }
    WindowManager manager(server);
    QVERIFY2(manager.isRunning(), qPrintable(manager.error()));
    QVERIFY(runTool(
        server, QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(pointer.x()), QString::number(pointer.y())}));

    ProgramRun run(server, x, QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    const QRect firstShown = run.clientArea();
    // Painted and given the keyboard (a window wider than the screen cannot
    // be grabbed whole, so there the keyboard alone tells).
    if (expectedArea.contains(firstShown))
        QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    else
        QVERIFY2(waitForKeyboard(x, run.window()), qPrintable(run.outcome()));
    // Where it came up is where it stays: no jump once the frame is known.
    QCOMPARE(x.geometry(run.window()), firstShown);

    const auto extents = x.frameExtents(run.window());
    QVERIFY2(extents && extents->top() > 0, "the window manager drew no frame");
    const QRect frame = firstShown.marginsAdded(*extents);
    const QString where = QStringLiteral("frame %1, inside %2, on %3")
                              .arg(describe(frame), describe(firstShown), describe(expectedArea));
    qInfo("%s", qPrintable(where));
    if (frame.width() <= expectedArea.width()) {
        const double dx = (frame.left() + frame.width() / 2.0) -
                          (expectedArea.left() + expectedArea.width() / 2.0);
        const double dy = (frame.top() + frame.height() / 2.0) -
                          (expectedArea.top() + expectedArea.height() / 2.0);
        QVERIFY2(qAbs(dx) <= 1 && qAbs(dy) <= 1, qPrintable(where));
    } else {
        QVERIFY2(frame.top() >= expectedArea.top() && frame.right() <= expectedArea.right() &&
                     frame.bottom() <= expectedArea.bottom(),
                 qPrintable(where));
    }
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
}

void UnderAWindowManager::windowManagerRequests()
{
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    XServer& server = desktop.server();
    XDisplay& x = desktop.display();
    WindowManager manager(server);
    QVERIFY2(manager.isRunning(), qPrintable(manager.error()));
    ProgramRun run(server, x, QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    const QRect placed = x.geometry(run.window());
    const QString somnolux = QString::number(run.window());

    // Another window over the whole screen, activated after Somnolux:
    // Somnolux stays above it and in sight.
    const XDisplay::Window other =
        x.createWindow(QRect(QPoint(0, 0), QSize(XServer::kWidth, XServer::kHeight)));
    QVERIFY(runTool(
        server, QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(other)}));
    const QList<XDisplay::Window> stacking = x.stackingOrder();
    QVERIFY2(stacking.contains(other) && stacking.indexOf(run.window()) > stacking.indexOf(other),
             "Somnolux went below the window activated after it");
    QVERIFY2(waitForPanelInSight(run), "the page is not in sight above the other window");

    // Maximising and resizing through the window manager change nothing.
    QVERIFY(runTool(server, QStringLiteral("wmctrl"),
                    {QStringLiteral("-i"), QStringLiteral("-r"), hex(run.window()),
                     QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}));
    QVERIFY(waitForManagerToCatchUp(server, x, other, QSize(300, 200)));
    QCOMPARE(x.geometry(run.window()), placed);
    const QStringList state = x.atomListProperty(run.window(), "_NET_WM_STATE");
    QVERIFY2(!state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
                 !state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")),
             qPrintable(state.join(u' ')));
    QVERIFY(runTool(
        server, QStringLiteral("xdotool"),
        {QStringLiteral("windowsize"), somnolux, QStringLiteral("1000"), QStringLiteral("700")}));
    QVERIFY(waitForManagerToCatchUp(server, x, other, QSize(320, 220)));
    QCOMPARE(x.geometry(run.window()), placed);

    // Closing through the window manager, as its close button does.
    QVERIFY(runTool(server, QStringLiteral("wmctrl"),
                    {QStringLiteral("-i"), QStringLiteral("-c"), hex(run.window())}));
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit && run.process().exitCode() == 0,
             qPrintable(run.outcome()));
}

} // namespace

QTEST_GUILESS_MAIN(UnderAWindowManager)
#include "window_manager_test.moc"
