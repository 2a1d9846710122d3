// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/logging_diagnostics.h"

#include <QString>
#include <array>
#include <cstddef>
#include <memory>

namespace somnolux::window {

// The array is built once, on the first call (a function-local static), with one entry for each
// topic value from 0 to kDiagnosticTopicCount - 1. Categories are held by unique_ptr because
// QLoggingCategory cannot be copied.
const QLoggingCategory& loggingCategory(app::DiagnosticTopic topic)
{
    // One category a topic, under the topic's own name; warnings and worse
    // shown by default.
    static const auto categories = [] {
        std::array<std::unique_ptr<QLoggingCategory>, app::kDiagnosticTopicCount> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = std::make_unique<QLoggingCategory>(
                app::diagnosticTopicName(static_cast<app::DiagnosticTopic>(i)), QtWarningMsg);
        return made;
    }();
    // at() throws std::out_of_range for a topic value outside the array.
    return *categories.at(static_cast<std::size_t>(topic));
}

void LoggingDiagnostics::report(app::DiagnosticTopic topic, std::string_view message)
{
    // The view need not end in a null, so the text is converted with its explicit size.
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    const QLoggingCategory& category = loggingCategory(topic);
    // noquote() prints the text without the quotes that QDebug would add around a QString.
    if (topic == app::DiagnosticTopic::Errors)
        qCWarning(category).noquote() << text;
    else
        qCInfo(category).noquote() << text;
}

} // namespace somnolux::window
