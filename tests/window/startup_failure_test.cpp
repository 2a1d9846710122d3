// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/startup_failure.h"

#include <QTest>

using somnolux::window::StartupMessage;

namespace {

// What Qt 6 says when no platform plugin could be initialised.
const QString kQtFatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "minimal, offscreen, xcb.");

} // namespace

// The one line the program prints when Qt gives up at start-up.
class StartupFailureTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the warnings Qt logged before its fatal message, the command as the program
    // was started, and the single line the program is expected to print for them.
    void line_data()
    {
        QTest::addColumn<QStringList>("warnings"); // logged before the fatal message
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");

        // Every "no display" row expects this hint followed by the command itself, so the user can
        // paste the whole line; the command is appended in the form a shell would read back
        // unchanged.
        const QString hint = QStringLiteral(
            "somnolux: cannot open a display; start it from a desktop session, or without one "
            "under a virtual X server: xvfb-run ");
        const QString noDisplay = QStringLiteral("could not connect to display :7");
        const QString notLoaded = QStringLiteral(
            "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
        // With the display warning present, the hint replaces Qt's fatal message, whether or not
        // the plugin-load warning was logged after it.
        QTest::newRow("no display, installed")
            << QStringList{noDisplay, notLoaded} << QStringLiteral("somnolux")
            << hint + QStringLiteral("somnolux");
        QTest::newRow("no display, run from a build")
            << QStringList{noDisplay, notLoaded} << QStringLiteral("./build/dev/window/somnolux")
            << hint + QStringLiteral("./build/dev/window/somnolux");
        // A command holding a space and an apostrophe comes back in single quotes, each apostrophe
        // written as '\'' (close the quote, an escaped quote, reopen), so the shell sees one word.
        QTest::newRow("no display, a path the shell would split")
            << QStringList{noDisplay} << QStringLiteral("/home/ann's files/somnolux")
            << hint + QStringLiteral("'/home/ann'\\''s files/somnolux'");
        // Without a display warning, the line keeps only the first sentence of Qt's fatal message,
        // dropping the reinstall advice and the plugin list, and adds the warning in parentheses.
        QTest::newRow("platform plugin missing")
            << QStringList{QStringLiteral(
                   "Could not find the Qt platform plugin \"bogus\" in \"\"")}
            << QStringLiteral("somnolux")
            << QStringLiteral("somnolux: This application failed to start because no Qt platform "
                              "plugin could be initialized. (Could not find the Qt platform "
                              "plugin \"bogus\" in \"\")");
        // Out of memory the plugin fails to load with the display untried.
        QTest::newRow("plugin not loaded")
            << QStringList{notLoaded} << QStringLiteral("somnolux")
            << QStringLiteral("somnolux: This application failed to start "
                              "because no Qt platform plugin could be "
                              "initialized. (") +
                   notLoaded + QStringLiteral(")");
        // With no warnings, the first sentence stands alone and keeps its full stop.
        QTest::newRow("nothing said before")
            << QStringList() << QStringLiteral("somnolux")
            << QStringLiteral("somnolux: This application failed to start "
                              "because no Qt platform plugin could be "
                              "initialized.");
    }

    // Builds the messages in the order Qt would log them: one debug message, then each warning of
    // the row, then the fatal text.
    void line()
    {
        QFETCH(QStringList, warnings);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        std::vector<StartupMessage> earlier;
        // Debug chatter never makes it into the line.
        earlier.push_back({QtDebugMsg, "loaded library libqxcb.so"});
        for (const QString& warning : warnings)
            earlier.push_back({QtWarningMsg, warning.toStdString()});
        const std::string line = somnolux::window::startupFailureLine(
            earlier, kQtFatal.toStdString(), command.toStdString());
        QCOMPARE(QString::fromStdString(line), expected);
    }

    // A server runs at the display and turned the program away: the line
    // names that, not a missing desktop session.
    void refusedByTheDisplay()
    {
        // Given the display name ":7" as the fourth argument, the same "could not connect" warning
        // is expected to yield a refusal line instead of the xvfb-run hint that the "no display"
        // rows expect.
        const std::vector<StartupMessage> earlier{
            {QtWarningMsg, "could not connect to display :7"}};
        const std::string line =
            somnolux::window::startupFailureLine(earlier, kQtFatal.toStdString(), "somnolux", ":7");
        QCOMPARE(QString::fromStdString(line),
                 QStringLiteral("somnolux: the X server at display :7 refused the connection: "
                                "this user has no authorisation for it (see XAUTHORITY and "
                                "xhost)"));
    }

    // Screens of a palette are refused with their number of colours; true
    // colour, and a depth nobody reported, pass.
    void unusableScreen_data()
    {
        // The colour count is 2 to the power of the depth: 8 bits gives 256 colours, 1 bit gives 2
        // and the singular "bit".
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        const QString needs = QStringLiteral("; the window needs 15 bits per pixel or more");
        QTest::newRow("8 bits") << 8 << QStringLiteral(":7")
                                << QStringLiteral("somnolux: the screen of display :7 shows only "
                                                  "256 colours (8 bits per pixel)") +
                                       needs;
        // An empty display name drops "of display ..." from the line.
        QTest::newRow("1 bit, display not known")
            << 1 << QString()
            << QStringLiteral("somnolux: the screen shows only 2 colours (1 bit per pixel)") +
                   needs;
        // Depths of 15 and above, and 0, expect an empty string, meaning there is nothing to
        // print.
        for (const int depth : {15, 16, 24, 30, 32, 0})
            QTest::addRow("%d bits", depth) << depth << QStringLiteral(":7") << QString();
    }

    void unusableScreen()
    {
        QFETCH(int, depth);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(
                     somnolux::window::unusableScreenLine(depth, display.toStdString())),
                 expected);
    }
};

QTEST_GUILESS_MAIN(StartupFailureTest)
#include "startup_failure_test.moc"
