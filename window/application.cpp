#include "application.h"

#include "control_model.h"
#include "form_fonts.h"
#include "form_style.h"
#include "form_window.h"
#include "startup_platform.h"
#include "stimulus_images.h"
#include "unit_variables.h"

#include <QApplication>
#include <memory>

namespace somnolux::window {

int runApplication(int& argc, char** argv, const std::function<void(FormWindow&)>& prepare)
{
    preferX11OnWayland();
    std::unique_ptr<QApplication> application;
    {
        const DisplayGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    // The application's title names it outside the window and captions its
    // error boxes.
    QApplication::setApplicationName(QStringLiteral("Somnolux"));
    QApplication::setApplicationDisplayName(QStringLiteral("Somnolux"));
    QApplication::setStyle(new FormStyle);
    installFontStandIns();
    QApplication::setWindowIcon(formIcon());

    ControlModel controls;
    FormWindow form1(processUnitVariables(), controls);
    if (prepare)
        prepare(form1);
    form1.centreOnDesktop();
    form1.show();
    form1.activateWindow();

    // Closing the window or the halt ends the loop; the form with its timers
    // and then the application are destroyed in order on the way out.
    return QApplication::exec();
}

} // namespace somnolux::window
