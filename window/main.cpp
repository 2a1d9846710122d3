#include "control_model.h"
#include "form_fonts.h"
#include "form_style.h"
#include "form_window.h"
#include "startup_platform.h"
#include "stimulus_images.h"
#include "unit_variables.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace somnolux;

    window::preferX11OnWayland();
    std::unique_ptr<QApplication> application;
    {
        const window::DisplayGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    // The application's title names it outside the window and captions its
    // error boxes.
    QApplication::setApplicationName(QStringLiteral("Somnolux"));
    QApplication::setApplicationDisplayName(QStringLiteral("Somnolux"));
    QApplication::setStyle(new FormStyle);
    installFontStandIns();
    QApplication::setWindowIcon(window::formIcon());

    ControlModel controls;
    window::FormWindow form1(processUnitVariables(), controls);
    form1.centreOnDesktop();
    form1.show();
    form1.activateWindow();

    // Closing the window or the halt ends the loop; the form, its timers and
    // the application are then destroyed in order.
    return QApplication::exec();
}
