// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/application.h"

#include "engine/unit_variables.h"
#include "window/linux/startup_streams.h"
#include "window/qt/main_window.h"
#include "window/qt/pictures.h"
#include "window/qt/realtime_priority.h"
#include "window/qt/startup_failure.h"
#include "window/qt/startup_placement.h"
#include "window/qt/startup_platform.h"
#include "window/qt/ui/fonts.h"
#include "window/qt/ui/style.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <string>

namespace somnolux::window {
namespace {

// Why the screen cannot show the window, in one line; empty when it can.
std::string unusableScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QByteArray display =
        QGuiApplication::platformName() == QLatin1String("xcb") ? qgetenv("DISPLAY") : QByteArray();
    return unusableScreenLine(screen->depth(), display.toStdString());
}

} // namespace

int runApplication(int& argc, char** argv, const std::function<void(MainWindow&)>& prepare)
{
    // Before anything opens a file.
    makeStandardStreamsSafe();
    preferX11OnWayland();
    // Only the windows that the display server draws by itself are native:
    // their siblings stay painted by Qt.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    std::unique_ptr<QApplication> application;
    {
        // The hint for a missing display names the command as it was typed.
        const StartupGuard guard(argc > 0 && argv[0] != nullptr ? argv[0] : "somnolux");
        application = std::make_unique<QApplication>(argc, argv);
    }
    // Refused before the window is made, as a display that cannot be opened.
    if (const std::string refusal = unusableScreen(); !refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return 1;
    }
    // The application's title names it outside the window and captions its
    // error boxes.
    QApplication::setApplicationName(QStringLiteral("Somnolux"));
    QApplication::setApplicationDisplayName(QStringLiteral("Somnolux"));
    QApplication::setStyle(new WindowStyle);
    installFontStandIns();
    QApplication::setWindowIcon(programIcon());

    MainWindow form1(processUnitVariables());
    // Goes before the form, giving back on its way.
    RealtimePriority priority;
    priority.follow(form1.timers(), form1.dispatcher());
    if (prepare)
        prepare(form1);
    form1.centreOnDesktop();
    form1.show();
    form1.activateWindow();
    correctPlacementOnceFramed(form1);

    // Closing the window or the halt ends the loop; the form with its timers
    // and then the application are destroyed in order on the way out.
    return QApplication::exec();
}

} // namespace somnolux::window
