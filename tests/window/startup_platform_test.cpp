// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/startup_platform.h"

#include <QTest>

// Which platform the program asks Qt for, from the session it finds.
class StartupPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void prefersX11OnWaylandUnlessChosen_data()
    {
        // An empty value in any column unsets that variable; "expected" is what QT_QPA_PLATFORM
        // reads afterwards, and it is empty when the variable stays unset.
        QTest::addColumn<QByteArray>("chosen"); // QT_QPA_PLATFORM before; empty = unset
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("expected");
        // With both a Wayland socket and an X display, xcb is put first and wayland follows as the
        // fallback.
        QTest::newRow("wayland session with XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("xcb;wayland");
        // Without an X display, or outside a Wayland session, the variable is left unset.
        QTest::newRow("wayland session without XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
        QTest::newRow("X11 session")
            << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
        // A platform the user already chose is kept as it is.
        QTest::newRow("the user's own choice") << QByteArray("wayland") << QByteArray("wayland-0")
                                               << QByteArray(":0") << QByteArray("wayland");
    }

    void prefersX11OnWaylandUnlessChosen()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, expected);
        // The three variables are saved and then restored before QCOMPARE, because a failed
        // QCOMPARE returns from the function and would otherwise leave this row's settings in
        // place.
        const QByteArray saved[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                    qgetenv("DISPLAY")};
        auto set = [](const char* name, const QByteArray& value) {
            // qgetenv gives an empty value for an unset variable, so restoring through this lambda
            // unsets again whatever was unset before.
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_QPA_PLATFORM", chosen);
        set("WAYLAND_DISPLAY", wayland);
        set("DISPLAY", display);

        somnolux::window::preferX11OnWayland();
        const QByteArray result = qgetenv("QT_QPA_PLATFORM");

        set("QT_QPA_PLATFORM", saved[0]);
        set("WAYLAND_DISPLAY", saved[1]);
        set("DISPLAY", saved[2]);
        QCOMPARE(result, expected);
    }
};

QTEST_GUILESS_MAIN(StartupPlatformTest)
#include "startup_platform_test.moc"
