/*
 * Chooses Qt's display platform before start and guards the start against a failing display. While
 * a DisplayGuard lives, its handler turns Qt's fatal message into one line and exit status 1, and
 * holds every other message back; its destructor restores the earlier handler and replays them
 * through it in order, or prints them to stderr.
 */
#include "window/startup_platform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace somnolux::window {
namespace {

QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, std::string>>* heldMessages = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(
            "somnolux: cannot open a display; start it from a desktop session, or without one "
            "under a virtual X server: xvfb-run somnolux\n",
            stderr);
        // std::_Exit need not flush streams, so the line is flushed first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Held back until the display is known to work: if it fails, the one
    // line above says all there is to say.
    if (heldMessages != nullptr)
        heldMessages->emplace_back(type, message.toStdString());
    (void)context;
}

} // namespace

void preferX11OnWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Without DISPLAY there is no X server to prefer.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the listed platforms in order, falling back to wayland.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

DisplayGuard::DisplayGuard()
{
    heldMessages = new std::vector<std::pair<QtMsgType, std::string>>();
    previousHandler = qInstallMessageHandler(startupMessageHandler);
}

DisplayGuard::~DisplayGuard()
{
    // Restored first, so a message logged during the replay reaches the old handler instead of the
    // list being walked.
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, text] : *heldMessages) {
        const QString message = QString::fromStdString(text);
        // Held messages keep no file, line or function, so each goes with an empty context.
        const QMessageLogContext context;
        if (previousHandler != nullptr)
            previousHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    delete heldMessages;
    heldMessages = nullptr;
}

} // namespace somnolux::window
