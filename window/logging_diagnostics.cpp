// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/logging_diagnostics.h"

#include <QString>

namespace somnolux::window {
namespace {

// Each category shows warnings and worse by default; its info messages appear only when logging
// rules enable them, for example through QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(errorsCategory, "somnolux.errors", QtWarningMsg)
Q_LOGGING_CATEGORY(realtimeCategory, "somnolux.realtime", QtWarningMsg)
Q_LOGGING_CATEGORY(startupCategory, "somnolux.startup", QtWarningMsg)

} // namespace

const QLoggingCategory& loggingCategory(app::DiagnosticTopic topic)
{
    switch (topic) {
    case app::DiagnosticTopic::Errors:
        return errorsCategory();
    case app::DiagnosticTopic::Realtime:
        return realtimeCategory();
    case app::DiagnosticTopic::Startup:
        return startupCategory();
    }
    return errorsCategory(); // not reached: every topic has its case
}

// The message is read as UTF-8 using its length, so it need not end in a null byte; noquote prints
// it without quotes or escapes.
void LoggingDiagnostics::report(app::DiagnosticTopic topic, std::string_view message)
{
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    const QLoggingCategory& category = loggingCategory(topic);
    // Errors go out as warnings, which are shown by default; every other topic goes out as info,
    // which is shown only when enabled.
    if (topic == app::DiagnosticTopic::Errors)
        qCWarning(category).noquote() << text;
    else
        qCInfo(category).noquote() << text;
}

} // namespace somnolux::window
