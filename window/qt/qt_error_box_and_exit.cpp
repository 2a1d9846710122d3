// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/qt_error_box_and_exit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace somnolux::window {

void QtErrorBoxAndExit::showError(std::string_view message)
{
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // A set reporter takes the message instead of the box, so tests collect it without a modal
    // dialog.
    if (reportError_) {
        reportError_(text);
        return;
    }
    // Held until the modal box closes, so the box paints with descriptors to spare.
    const SpareDescriptors::Lent lent(spares_);
    QMessageBox::critical(&window_, QGuiApplication::applicationDisplayName(), text);
}

void QtErrorBoxAndExit::quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // namespace somnolux::window
