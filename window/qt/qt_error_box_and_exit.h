// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/error_box_and_exit.h"
#include "window/linux/spare_descriptors.h"

#include <QString>
#include <functional>

class QWidget;

namespace somnolux::window {

// The error box and the end of the event loop, the Qt way: a critical
// message box over the window, captioned with the application's name, and
// QCoreApplication::exit. The box is shown with descriptors to spare, so
// that it paints even when the process has run out of them.
class QtErrorBoxAndExit final : public app::ErrorBoxAndExit {
public:
    // Takes the place of the box (tests collect the messages with it).
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit QtErrorBoxAndExit(QWidget& window) : window_(window) {}

    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    void showError(std::string_view message) override;
    void quit(int exitCode) override;

private:
    QWidget& window_;
    ErrorReporter reportError_;
    SpareDescriptors spares_;
};

} // namespace somnolux::window
