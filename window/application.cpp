// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application.h"

#include "engine/unit_variables.h"
#include "window/main_window.h"
#include "window/pictures.h"
#include "window/realtime_priority.h"
#include "window/startup_placement.h"
#include "window/startup_platform.h"
#include "window/startup_streams.h"
#include "window/ui/fonts.h"
#include "window/ui/style.h"

#include <QApplication>
#include <memory>

namespace somnolux::window {

int runApplication(int& argc, char** argv, const std::function<void(MainWindow&)>& prepare)
{
    // Before anything opens a file.
    makeStandardStreamsSafe();
    preferX11OnWayland();
    std::unique_ptr<QApplication> application;
    {
        // The hint for a missing display names the command as it was typed.
        const StartupGuard guard(argc > 0 && argv[0] != nullptr ? argv[0] : "somnolux");
        application = std::make_unique<QApplication>(argc, argv);
    }
    // The application's title names it outside the window and captions its
    // error boxes.
    QApplication::setApplicationName(QStringLiteral("Somnolux"));
    QApplication::setApplicationDisplayName(QStringLiteral("Somnolux"));
    QApplication::setStyle(new WindowStyle);
    installFontStandIns();
    QApplication::setWindowIcon(programIcon());

    // Made before the form, so that it is still there when the form's
    // timers stop on the way out.
    RealtimePriority priority;
    MainWindow form1(processUnitVariables());
    priority.follow(form1.timers());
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
