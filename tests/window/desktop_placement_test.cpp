// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop_placement.h"

#include <QTest>

using somnolux::window::centredClientPosition;

// Where the window's inside goes so that the window with its frame is
// centred, and what gives way when the screen is too small.
class DesktopPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void framePlacement_data()
    {
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QRect>("usable");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("expected");

        const QRect screen(0, 0, 1280, 1024);
        const QMargins openbox(1, 20, 1, 1);
        QTest::newRow("no frame: the inside centred")
            << screen << screen << QMargins() << QPoint(278, 364);
        QTest::newRow("a frame: the frame centred, the inside 10 px lower")
            << screen << screen << openbox << QPoint(278, 374);
        QTest::newRow("a monitor right of another")
            << QRect(1280, 0, 1280, 1024) << QRect(1280, 0, 1280, 1024) << openbox
            << QPoint(1558, 374);
        QTest::newRow("a panel at the top changes nothing that fits")
            << screen << QRect(0, 30, 1280, 994) << openbox << QPoint(278, 374);
        // Too narrow: the right end with the close button stays in.
        QTest::newRow("narrower than the frame") << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480)
                                                 << openbox << QPoint(640 - 726 + 1, 102);
        // Too low: the title bar stays in, below the panel.
        QTest::newRow("lower than the frame")
            << QRect(0, 0, 800, 200) << QRect(0, 10, 800, 190) << openbox << QPoint(38, 10 + 20);
    }

    void framePlacement()
    {
        QFETCH(QRect, desktop);
        QFETCH(QRect, usable);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(centredClientPosition(desktop, usable, QSize(724, 295), frame), expected);
    }
};

QTEST_GUILESS_MAIN(DesktopPlacementTest)
#include "desktop_placement_test.moc"
